#pragma once

#include "ui/Form.h"

namespace cradix {

// The forms of the entry windows that the edit-archive window opens, each an entry form
// descriptor served by the same engine as the edit-archive tabs.

// The disease and the injury window: one design over two tables.
struct HealthRecordWindow
{
    QString kind;    // the window class
    QString caption; // the window's title
    FormDescriptor form;
};
enum class HealthRecord { Disease, Injury };
const HealthRecordWindow &healthRecordWindow(HealthRecord record);

// The birth data window's form: the one row of tb_Birthdate.
const FormDescriptor &birthDataForm();

// The exam score window: one exam per save, and the three entrance-exam totals, each saved on its
// own into the one row of DaKaochengji.
const FormDescriptor &examForm();
struct ExamTotal
{
    QString label;  // shown before the field
    QString button; // its own Save button
    FormDescriptor form;
};
const QList<ExamTotal> &examTotals();

// What each form names, for the descriptor checks, on the window that holds it.
QList<DescriptorRow> entryWindowFormRows();

} // namespace cradix
