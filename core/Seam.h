#pragma once

#include <memory>

namespace cradix {

// The one instance behind a seam (Prompter, FileChooser, Desktop, Clock): the real implementation
// until a test installs a fake; installing nullptr brings the real one back.
template<class Interface, class Real>
class Seam
{
public:
    static Interface &get() { return *slot(); }
    static void install(std::unique_ptr<Interface> replacement)
    {
        slot() = replacement ? std::move(replacement) : std::make_unique<Real>();
    }

private:
    static std::unique_ptr<Interface> &slot()
    {
        static std::unique_ptr<Interface> instance = std::make_unique<Real>();
        return instance;
    }
};

} // namespace cradix
