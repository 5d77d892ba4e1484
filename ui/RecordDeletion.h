#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace cradix {

// The one way a window deletes a stored record: when the table holds no record it says
// "  没有可删除的数据"; otherwise it asks, naming the record to go (deleteQuestion), and, on yes,
// deletes the row with `key` (nothing when no record is selected), so that of two rows alike only
// the chosen one goes. True when a row was deleted; the window then shows what is left.
bool deleteAfterAsking(QWidget *window, const QString &table, bool anyRecord, std::optional<qint64> key);

// The question before the row `key` of `table` is deleted: the kind of record with its date and
// title ("  您确定要删除宝宝大事记「2009年08月16日 第一次走路」？"), a relative by name; a link adds that
// its file stays. "  您确定要删除该条记录？" when there is nothing to name it by.
QString deleteQuestion(const QString &table, std::optional<qint64> key);

} // namespace cradix
