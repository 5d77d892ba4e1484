#pragma once

#include "FinanceBook.h"

#include "core/SchemaCheck.h"

#include <QHash>
#include <QScrollArea>

class QLabel;

namespace cradix {

// A page of figures of one side of the account book, built from its descriptor: the heading with
// the side's total beside it, then "其中：" and, group by group beside its bold caption, every item
// with its caption and its value label. It only shows the texts it is given.
class FiguresPage : public QScrollArea
{
    Q_OBJECT

public:
    FiguresPage(const finance::FiguresPageDescriptor &descriptor, QWidget *parent = nullptr);

    // The labels a page's descriptor names, for the descriptor checks, on its tab page of `window`.
    static DescriptorRow rowOf(const finance::FiguresPageDescriptor &descriptor, const QString &window);

    // Sets each value label to its text, by label name (finance::figures()).
    void showFigures(const QHash<QString, QString> &texts);

private:
    QLabel *addLabel(const QString &text, const QString &role, const QString &name = {});
    QLabel *addValueLabel(const QString &role, const QString &name);

    QWidget *m_sheet;
    QHash<QString, QLabel *> m_values;
};

} // namespace cradix
