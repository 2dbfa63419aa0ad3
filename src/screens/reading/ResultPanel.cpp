// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultPanel.h"

#include "data/DataSource.h"
#include "data/DataTable.h"
#include "data/DisplayFormats.h"
#include "reading/ReadingTexts.h"
#include "widgets/Artwork.h"
#include "widgets/DataGrid.h"
#include "widgets/UiFonts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Measuring and setting both go through here, so the width fitStrings() computes belongs to the
// very font the labels then get.
QFont fixedFont(int points)
{
    return UiFonts::fixedPitch(points);
}

// Rows not read yet (Puan still 0) stand out in the results grid.
class UnreadRowDelegate : public QStyledItemDelegate {
public:
    // The grid is the parent and deletes the delegate; the results are only borrowed and must
    // outlive it.
    UnreadRowDelegate(DataGrid* grid, Dataset* results)
        : QStyledItemDelegate(grid)
        , m_results(results)
    {
    }
    // Runs for each cell as it is drawn, so a row loses its mark on the next repaint after its
    // Puan is no longer 0.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int puan = m_results->fieldIndex(u"Puan");
        // A missing Puan field gives a negative index and no row is marked. The row check keeps an
        // index beyond the data from being looked up. An empty value converts to 0 and so counts
        // as not read.
        if (puan >= 0 && index.row() < m_results->rowCount() &&
            m_results->valueAt(index.row(), puan).toDouble() == 0)
            option->backgroundBrush = QColor(0xff, 0xe9, 0xb0);
    }

private:
    Dataset* m_results;
};

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(56);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel { background: white; border: 1px solid #9db4d6; border-radius: 3px;"
                       " font-weight: bold; padding: 2px 4px; }"));
    return label;
}

QString twoDecimals(double value)
{
    return DisplayFormats::numberLocale().toString(value, 'f', 2);
}

} // namespace

// Lays out the strip, the counts and the grid from top to bottom, with the grid taking the spare
// height. The wide strings are built here too, but as a child of the overlay parent and outside
// this layout, so that widget places and deletes them, not the panel.
ResultPanel::ResultPanel(DataTable* results, QWidget* overlayParent, QWidget* parent)
    : QFrame(parent)
    , m_overlayParent(overlayParent)
{
    auto* panel = this;
    panel->setObjectName(QStringLiteral("ResultPanel"));
    panel->setStyleSheet(
        QStringLiteral("#ResultPanel { background: white; border: 1px solid #b9cdea; border-radius: 6px; }"));
    auto* column = new QVBoxLayout(panel);
    m_answerStrip = new QWidget(panel);
    m_answerStrip->setObjectName(QStringLiteral("answerStrip"));
    m_answerStrip->setCursor(Qt::PointingHandCursor);
    // The strip is a plain widget without a click signal; eventFilter() turns a mouse release on
    // it into the toggle.
    m_answerStrip->installEventFilter(this);
    auto* strip = new QHBoxLayout(m_answerStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    m_bookletLabel = new QLabel(ReadingTexts::bookletBeforeScore(), m_answerStrip);
    m_bookletLabel->setObjectName(QStringLiteral("bookletLabel"));
    m_bookletLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #8a1c1c;"));
    m_bookletLabel->installEventFilter(this);
    strip->addWidget(m_bookletLabel);
    strip->addWidget(buildStrings(m_answerStrip, false), 1);
    column->addWidget(m_answerStrip);

    auto* counts = new QHBoxLayout;
    // Each caption is paired with the address of the member that will hold its value label, so the
    // loop fills the members. The names below run parallel: index 2 is the wrong count in both
    // lists, and a new value must go to the same place in each.
    const QList<QPair<QString, QLabel**>> values{
        {ReadingTexts::questionsLabel(), &m_questionsValue}, {ReadingTexts::correctLabel(), &m_correctValue},
        {ReadingTexts::wrongLabel(), &m_wrongValue},         {ReadingTexts::netLabel(), &m_netValue},
        {ReadingTexts::pointsLabel(), &m_pointsValue},       {ReadingTexts::percentLabel(), &m_percentValue}};
    const char* names[] = {"questionsValue", "correctValue", "wrongValue",
                           "netValue",       "pointsValue",  "percentValue"};
    for (int i = 0; i < values.size(); ++i) {
        counts->addWidget(new QLabel(values[i].first, panel));
        *values[i].second = valueLabel(panel, names[i]);
        counts->addWidget(*values[i].second);
    }
    counts->addStretch(1);
    column->addLayout(counts);

    m_resultGrid = new DataGrid(panel);
    m_resultGrid->setObjectName(QStringLiteral("resultGrid"));
    m_resultGrid->setDataSource(new DataSource(QStringLiteral("readingResults"), results, m_resultGrid),
                                {{QStringLiteral("OgrNo"), ReadingTexts::numberColumn()},
                                 {QStringLiteral("Ad"), QString()},
                                 {QStringLiteral("Soyad"), QString()},
                                 {QStringLiteral("SS"), QString()},
                                 {QStringLiteral("D"), QString()},
                                 {QStringLiteral("Y"), QString()},
                                 {QStringLiteral("N"), QString()},
                                 {QStringLiteral("Puan"), QString()}});
    // setItemDelegate() does not take ownership, which is why the delegate gets the grid as its
    // parent.
    m_resultGrid->setItemDelegate(new UnreadRowDelegate(m_resultGrid, results));
    m_resultGrid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(m_resultGrid, 1);
    m_wideStringsPanel = buildWideStrings();
    // Without an explicit hide, a child of the window would appear together with it.
    m_wideStringsPanel->hide();
}

// Builds one copy of the ruler and the three strings, for the strip or for the wide panel. `wide`
// picks the font size, the object names and the members that receive the labels, so showKey() and
// showScore() can fill both copies. Captions stand in column 0 and strings in column 1, directly
// under the ruler.
QWidget* ResultPanel::buildStrings(QWidget* parent, bool wide)
{
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    const QFont fixed = fixedFont(wide ? 11 : 9);
    auto* ruler = new QLabel(ReadingTexts::ruler(), box);
    ruler->setObjectName(QLatin1String(wide ? "wideRuler" : "ruler"));
    ruler->setFont(fixed);
    ruler->setStyleSheet(QStringLiteral("color: #5a6f8f;"));
    grid->addWidget(ruler, 0, 1);
    // The order matters: the assignments at the end take the labels by position, answers, key,
    // then check.
    const QList<QPair<QString, const char*>> rows{
        {ReadingTexts::answersLabel(), wide ? "wideAnswers" : "answersLabel"},
        {ReadingTexts::keyLabel(), wide ? "wideKey" : "keyLabel"},
        {ReadingTexts::checkLabel(), wide ? "wideCheck" : "checkLabel"}};
    QList<QLabel*> values;
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, box), i + 1, 0);
        auto* value = new QLabel(box);
        value->setObjectName(QLatin1String(rows[i].second));
        value->setFont(fixed);
        // The default format guesses rich text from the content; plain text shows each character
        // as it is, which the alignment with the ruler needs.
        value->setTextFormat(Qt::PlainText);
        value->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
        grid->addWidget(value, i + 1, 1);
        values << value;
    }
    grid->setColumnStretch(1, 1);
    if (!wide) {
        // The strip's strings take the width the window leaves them (a hundred answers must not
        // widen the window past a small screen): fitStrings() sizes their font to that width.
        m_ruler = ruler;
        for (QLabel* label : QList<QLabel*>{ruler} + values) {
            // With the Ignored policy the text's own width plays no part in the layout, so
            // changing the font in fitStrings() does not change the width it was fitted to.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // Six points is the smallest size fitStrings() goes down to, so at this minimum width
            // the ruler still fits.
            label->setMinimumWidth(QFontMetrics(fixedFont(6)).horizontalAdvance(ReadingTexts::ruler()));
        }
        ruler->installEventFilter(this); // resizing fits the font; a click opens the wide strings
    }
    (wide ? m_wideAnswers : m_answersLabel) = values[0];
    (wide ? m_wideKey : m_keyLabel) = values[1];
    (wide ? m_wideCheck : m_checkLabel) = values[2];
    return box;
}

// The panel is in no layout: toggleWideStrings() gives it size and place. Closing only hides it,
// so its labels keep being filled and it can open again.
QFrame* ResultPanel::buildWideStrings()
{
    auto* panel = new QFrame(m_overlayParent);
    panel->setObjectName(QStringLiteral("wideStringsPanel"));
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(
        QStringLiteral("#wideStringsPanel { background: #fdfdf5; border: 2px solid %1; border-radius: 6px; }")
            .arg(Artwork::brandLight().name()));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(buildStrings(panel, true));
    auto* close = new QToolButton(panel);
    close->setObjectName(QStringLiteral("closeWideStringsButton"));
    close->setText(ReadingTexts::closeButton());
    column->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QToolButton::clicked, panel, &QWidget::hide);
    return panel;
}

// The largest fixed-pitch font up to 9 points in which the hundred-column ruler fits the strip, set
// on the ruler and the three strings alike so their columns stay under one another.
void ResultPanel::fitStrings()
{
    // Say the ruler measures 700 pixels at 9 points and 620 at 8: a 650 pixel label ends the loop
    // at 8. At 6 it stops whatever the width.
    int points = 9;
    while (points > 6 && QFontMetrics(fixedFont(points)).horizontalAdvance(ReadingTexts::ruler()) >
                             m_ruler->contentsRect().width())
        --points;
    // Most resizes leave the size as it was; returning here spares four font changes and the
    // layout work they cause.
    if (m_ruler->font().pointSize() == points)
        return;
    const QFont font = fixedFont(points);
    for (QLabel* label : {m_ruler, m_answersLabel, m_keyLabel, m_checkLabel})
        label->setFont(font);
}

bool ResultPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Not consumed: the resize goes on to the label after the font is fitted.
    if (event->type() == QEvent::Resize && watched == m_ruler)
        fitStrings();
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == m_answerStrip || watched == m_bookletLabel ||
         watched->objectName() == QLatin1String("ruler"))) {
        // The release must be consumed. The ruler and the booklet label lie inside the strip, so
        // an ignored click would travel up to it and toggle a second time, closing what it had
        // just opened.
        toggleWideStrings();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Changes the booklet caption and the key in both copies; answers, marks and counts stay until the
// next showScore().
void ResultPanel::showKey(const QString& key)
{
    m_bookletLabel->setText(ReadingTexts::bookletBeforeScore());
    m_keyLabel->setText(key);
    m_wideKey->setText(key);
}

void ResultPanel::showScore(const ScoredSheet& score)
{
    m_bookletLabel->setText(ReadingTexts::bookletAfterScore(score.bookletType));
    // Each tuple joins the strip's label, its wide twin and their common text, so the two copies
    // cannot drift apart.
    for (auto [small, large, text] :
         {std::tuple{m_answersLabel, m_wideAnswers, score.answers},
          std::tuple{m_keyLabel, m_wideKey, score.key}, std::tuple{m_checkLabel, m_wideCheck, score.marks}}) {
        small->setText(text);
        large->setText(text);
    }
    m_questionsValue->setText(QString::number(score.questionCount));
    m_correctValue->setText(QString::number(score.correct));
    m_wrongValue->setText(QString::number(score.wrong));
    m_netValue->setText(twoDecimals(score.net));
    m_pointsValue->setText(twoDecimals(score.points));
    m_percentValue->setText(twoDecimals(score.percentage));
}

void ResultPanel::toggleWideStrings()
{
    if (m_wideStringsPanel->isVisible()) {
        m_wideStringsPanel->hide();
        return;
    }
    const QWidget* over = m_overlayParent;
    // Worked out at each opening from the window's current size. In a window 1000 wide, a hint of
    // 1300 is cut to 960, which leaves 20 on either side.
    m_wideStringsPanel->resize(qMin(over->width() - 40, m_wideStringsPanel->sizeHint().width()),
                               m_wideStringsPanel->sizeHint().height());
    // Uses the height just set, so it must follow the resize: a window 600 high and a panel 120
    // high give y = 440, with 40 free below.
    m_wideStringsPanel->move(20, over->height() - m_wideStringsPanel->height() - 40);
    // Brings it above its sibling widgets, which could otherwise cover it.
    m_wideStringsPanel->raise();
    m_wideStringsPanel->show();
}
