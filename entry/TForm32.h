#pragma once

#include "core/SchemaCheck.h"

#include <QMainWindow>

class QLabel;

// "宝宝出生资料" (view): the stored birth data, read-only, over a picture of its own. Opened from the
// read window; on an empty table it shows only its labels. A main window without menu or status
// bar, so that assistive technology announces it as a window.
class TForm32 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm32(QWidget *parent = nullptr);

    static constexpr QSize WindowSize{881, 473};

    // The columns the card shows, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

private:
    // Reads the row as last saved into the value texts.
    void FormCreate();
    static QPixmap drawBackground(const QSize &size);

    QList<std::pair<QString, QLabel *>> m_values; // column, the text showing it
};
