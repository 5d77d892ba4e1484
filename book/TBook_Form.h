#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "导出成长档案册": the archive as a printable book (a PDF of A4 pages). The user picks the span of
// days (from the birth date, or the first record, to today), the chapters, the size of the photos
// and the file to write (offered as "成长档案册-<乳名或姓名>-<YYYYMMDD>.pdf" in the documents folder);
// "导出" writes it while a progress dialog shows the chapter being written and can cancel.
class TBook_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TBook_Form(QWidget *parent = nullptr);

private:
    void build();
    void FormShow();
    void Button1Click(); // "浏览…": the file to write
    void Button2Click(); // "导出"
    void updateExportButton();

    QDateEdit *m_from = nullptr;     // DateTimePicker1
    QDateEdit *m_to = nullptr;       // DateTimePicker2
    QCheckBox *m_birth = nullptr;    // CheckBox1
    QCheckBox *m_growth = nullptr;   // CheckBox2
    QCheckBox *m_years = nullptr;    // CheckBox3
    QCheckBox *m_money = nullptr;    // CheckBox4
    QCheckBox *m_family = nullptr;   // CheckBox5
    QRadioButton *m_small = nullptr; // RadioButton1
    QRadioButton *m_large = nullptr; // RadioButton2
    QLineEdit *m_file = nullptr;     // Edit1
    QPushButton *m_export = nullptr; // Button2
};
