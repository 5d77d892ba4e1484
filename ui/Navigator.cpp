#include "Navigator.h"

namespace cradix {

namespace {

class NoNavigation final : public Navigator
{
public:
    void trigger(QObject *) override {}
    void trigger(QObject *, const QVariant &) override {}
    void trigger(QObject *, const RecordRef &) override {}
    QWidget *showRecord(QWidget *, const RecordRef &) override { return nullptr; }
    bool correctRecord(QWidget *, const RecordRef &) override { return false; }
};

Navigator *&installed()
{
    static Navigator *navigation = nullptr;
    return navigation;
}

} // namespace

Navigator &navigator()
{
    static NoNavigation none;
    return installed() ? *installed() : none;
}

void installNavigator(Navigator *navigation)
{
    installed() = navigation;
}

} // namespace cradix
