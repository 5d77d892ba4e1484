#include "ScoreChart.h"

#include "ChartLook.h"
#include "core/DisplayText.h"
#include "ui/PlainText.h"

#include <QChart>
#include <QCursor>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace cradix {

namespace {

constexpr qsizetype MarkedExams = 40;

} // namespace

ScoreChart::ScoreChart(QWidget *parent)
    : QChartView(charts::createChart(QStringLiteral("各科成绩变化")), parent),
      m_time(charts::createTimeAxis()), m_scores(new QValueAxis)
{
    charts::prepareView(this);
    m_scores->setLabelsFont(charts::markFont(11));
    m_scores->setLabelFormat(QStringLiteral("%.0f"));
    m_scores->setGridLinePen(charts::gridPen());
    chart()->addAxis(m_time, Qt::AlignBottom);
    chart()->addAxis(m_scores, Qt::AlignLeft);
    // The subjects are named in a column at the right, where eight of them always find room.
    chart()->legend()->setAlignment(Qt::AlignRight);
    chart()->legend()->setFont(charts::markFont(12));
    m_note = new charts::EmptyNote(chart());
    connect(chart(), &QChart::plotAreaChanged, this, [this] { m_note->place(); });
}

ScoreChart::~ScoreChart()
{
    delete m_note;
}

void ScoreChart::draw(const QList<learning::SubjectScores> &subjects, const QString &emptyText)
{
    for (QLineSeries *line : std::as_const(m_lines)) {
        chart()->removeSeries(line);
        delete line;
    }
    m_lines.clear();
    m_subjects = subjects;

    const QStringList allSubjects = learning::subjects();
    QDate first, last;
    double low = 0, high = 0;
    bool any = false;
    for (int i = 0; i < subjects.size(); ++i) {
        const learning::SubjectScores &subject = subjects[i];
        auto *line = new QLineSeries;
        line->setName(chartLabel(subject.subject));
        const QColor colour = charts::colour(int(allSubjects.indexOf(subject.subject)));
        // A point marks every exam while they are few enough to tell apart.
        const bool few = subject.points.size() <= MarkedExams;
        line->setPen(QPen(colour, few ? 2 : 1.5));
        line->setColor(colour);
        line->setPointsVisible(few);
        line->setMarkerSize(3.5);
        for (const learning::ScorePoint &point : subject.points) {
            line->append(charts::timeOf(point.date), point.score);
            first = first.isValid() ? std::min(first, point.date) : point.date;
            last = last.isValid() ? std::max(last, point.date) : point.date;
            low = any ? std::min(low, point.score) : point.score;
            high = any ? std::max(high, point.score) : point.score;
            any = true;
        }
        chart()->addSeries(line);
        line->attachAxis(m_time);
        line->attachAxis(m_scores);
        connect(line, &QLineSeries::hovered, this,
                [this, i](const QPointF &point, bool state) { showScore(point, state, i); });
        m_lines << line;
    }

    if (any) {
        // Round steps around the scores with room above the best, not from zero, so that changes
        // show; at most eleven ticks.
        const double span = std::max(high - std::min(low, high - 1), 1.0);
        const double step = span <= 80    ? 10
                            : span <= 180 ? 20
                            : span <= 450 ? 50
                                          : std::pow(10, std::ceil(std::log10(span / 10)));
        const double below = std::floor(low / step) * step - step;
        const double bottom = low >= 0 ? std::max(0.0, below) : below;
        const double top = std::floor(high / step) * step + step;
        m_scores->setRange(bottom, top);
        m_scores->setTickCount(int(std::lround((top - bottom) / step)) + 1);
        const qint64 margin = std::max<qint64>(10, first.daysTo(last) / 30);
        charts::setTimeRange(m_time, first.addDays(-margin), last.addDays(margin));
    }
    m_time->setVisible(any);
    m_scores->setVisible(any);
    chart()->legend()->setVisible(any);
    m_note->setText(any ? QString() : emptyText);
}

void ScoreChart::showScore(const QPointF &point, bool hovered, int line)
{
    if (!hovered || line < 0 || line >= m_subjects.size()) {
        QToolTip::hideText();
        return;
    }
    // The exam nearest to where the pointer is on the line.
    const learning::SubjectScores &subject = m_subjects[line];
    const learning::ScorePoint *nearest = nullptr;
    qreal distance = 0;
    for (const learning::ScorePoint &score : subject.points) {
        const qreal d = std::abs(charts::timeOf(score.date) - point.x());
        if (!nearest || d < distance) {
            nearest = &score;
            distance = d;
        }
    }
    if (!nearest)
        return;
    QToolTip::showText(QCursor::pos(),
                       plainToolTip(QStringLiteral("%1  %2 %3 %4：%5")
                                        .arg(subject.subject, display::date(nearest->date),
                                             nearest->stage, nearest->kind, learning::scoreText(nearest->score))),
                       this);
}

} // namespace cradix
