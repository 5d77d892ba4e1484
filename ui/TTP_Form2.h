#pragma once

#include "TTP_Form01.h"

class QTabWidget;

// The ten-tab window: the base window with a page control holding one tab per record kind, in the
// same order on the edit-archive and the read-text-archive windows.
class TTP_Form2 : public TTP_Form01
{
    Q_OBJECT

public:
    // minimiseBox: as for TTP_Form01.
    explicit TTP_Form2(QWidget *parent = nullptr, bool minimiseBox = false);

    static constexpr int TabCount = 10;

    QTabWidget *pageControl() const { return m_pageControl; }
    // TabSheet1 … TabSheet10.
    QWidget *tabSheet(int number) const;

private:
    QTabWidget *m_pageControl = nullptr;
};
