#pragma once

#include "ui/TTP_Form01.h"

#include <QByteArray>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "软件设置": the child's avatar and the parents' message that every side panel shows, the one row of
// tb_Head. "浏览" empties a shown picture, or else picks one; each "保存" stores only its own value
// and then shows the stored values in a fresh window. The two hints are advice: nothing is limited.
class TSet_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TSet_Form(QWidget *parent = nullptr);

    static constexpr QSize PreviewSize{184, 184};

    // Whether the preview holds a picture.
    bool hasPicture() const { return !m_picture.isEmpty(); }

private:
    // Loads the stored message and avatar into the window and its side panel.
    void FormCreate();
    void acZpExecute();
    void Button2Click();
    void Button3Click();
    // Shows the stored values in a fresh window, which the navigation opens in place of this one.
    void reopen(QPushButton *savedBy);
    void setPicture(const QByteArray &jpeg, const QImage &shown);

    QLabel *m_preview = nullptr;
    QPushButton *m_saveAvatar = nullptr;
    QPushButton *m_saveMessage = nullptr;
    QPlainTextEdit *m_message = nullptr;
    QByteArray m_picture; // the JPEG bytes a save stores; empty while the preview is empty
};
