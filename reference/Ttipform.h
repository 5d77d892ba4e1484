#pragma once

#include "TipFile.h"

#include <QDialog>

class QCheckBox;
class QLabel;

// The start-up tip window ("您还记得吗？"): one short tip at a time from tip.ini, with "下一贴" for
// the next. Every opening starts at tip t0; the tips follow each other up to t6, wrap round to t0
// where a tip is missing, and the window closes at the eighth step when a t7 exists. The check box
// under the tip says whether the tips appear at start-up. The file is read literally and each write
// changes only its one key; a write that fails is told once.
class Ttipform : public QDialog
{
    Q_OBJECT

public:
    // `fileName`: the tip.ini to read and write.
    explicit Ttipform(const QString &fileName, QWidget *parent = nullptr);

    static constexpr QSize WindowSize{493, 254};
    // The tip step closes the window from this tip number on.
    static constexpr int LastTip = 7;

    // The tip step: shows tip `curtip` (t0 when that one is missing or empty) and writes the number
    // of the next; closes the window instead from tip 7 on.
    void tipnext();

private:
    QString tipText(int number) const;
    void setShowAtStart(bool show);
    // Writes one key of the [tip] section; tells the user the first time the file cannot be written.
    void store(const QString &key, int value);

    cradix::TipFile m_file;
    bool m_toldWriteFailed = false;
    QLabel *m_tip = nullptr;
    QCheckBox *m_showAtStart = nullptr;
};
