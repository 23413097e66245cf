/*
 * Fills a tree with one top-level row per tried template alternative and one child row per match,
 * and paints the matches into the shared editor as extra selections. Byte offsets from the test
 * result become editor positions through DocumentPositions. Each match row stores its start and
 * end positions under two item data roles, which SelectInEditor reads back when the current row
 * changes. Alternative rows hold no positions and are therefore ignored.
 */
#include "engines/ui/MatchDetailsPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engines/ui/DocumentPositions.h"

namespace qorvane::ui {
namespace {

// Only match rows set these roles, and SelectInEditor tells them apart from alternative rows by
// the start role.
constexpr int kStartRole = Qt::UserRole;
constexpr int kEndRole = Qt::UserRole + 1;
// Long matches are cut in the list; the editor shows them whole.
constexpr int kShownCharacters = 120;

// The span cuts the UTF-8 bytes before they are decoded. A 300-character match shows as its first
// 120 characters plus "…", and "a\r\nb" shows as "a#13#10b".
QString Shortened(std::string_view text, const engines::TextSpan& span) {
  QString shown = QString::fromUtf8(text.substr(span.offset, span.length));
  if (shown.size() > kShownCharacters) {
    shown = shown.left(kShownCharacters) + QStringLiteral("…");
  }
  // One line per row: line breaks are shown as the template writes them.
  shown.replace(QStringLiteral("\r"), QStringLiteral("#13"));
  shown.replace(QStringLiteral("\n"), QStringLiteral("#10"));
  return shown;
}

// For example, 12 and 40 give "12-40".
QString Range(int start, int end) {
  return QStringLiteral("%1-%2").arg(start).arg(end);
}

// The cursor is anchored at start and extended to end, so the background covers exactly that
// editor range.
QTextEdit::ExtraSelection Highlight(QPlainTextEdit& editor, int start, int end,
                                    const QColor& colour) {
  QTextEdit::ExtraSelection selection;
  selection.cursor = QTextCursor(editor.document());
  selection.cursor.setPosition(start);
  selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
  selection.format.setBackground(colour);
  return selection;
}

// Alternatives are numbered from 1. Index 0 with 3 matches gives "模板1：pattern（3处匹配）", and a
// pattern that can't compile reports that instead of a count.
QString AlternativeCaption(const engines::TestedAlternative& tried, std::size_t index) {
  QString caption =
      QStringLiteral("模板%1：%2").arg(index + 1).arg(QString::fromStdString(tried.pattern));
  if (!tried.compiles) {
    return caption + QStringLiteral("（无法编译）");
  }
  return caption + QStringLiteral("（%1处匹配）").arg(tried.matches.size());
}

QString WinnerText(const engines::TemplateTestResult& result) {
  if (!result.winner) {
    return QStringLiteral("没有一个模板得到结果");
  }
  // winner is zero-based, so winner 0 reads as the first template.
  return QStringLiteral("第%1个模板得到结果").arg(*result.winner + 1);
}

}  // namespace

MatchDetailsPanel::MatchDetailsPanel(QPlainTextEdit& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
  winner_ = new QLabel(this);
  winner_->setObjectName(QStringLiteral("lblWinner"));
  // Plain text keeps patterns from being read as markup.
  winner_->setTextFormat(Qt::PlainText);
  matches_ = new QTreeWidget(this);
  matches_->setObjectName(QStringLiteral("lsvMatches"));
  matches_->setHeaderLabels({QStringLiteral("匹配"), QStringLiteral("位置"),
                             QStringLiteral("第一组"), QStringLiteral("第一组位置")});
  matches_->header()->setSectionResizeMode(QHeaderView::Interactive);
  matches_->setColumnWidth(0, 260);
  matches_->setColumnWidth(2, 160);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(winner_);
  layout->addWidget(matches_, 1);
  connect(matches_, &QTreeWidget::currentItemChanged, this, &MatchDetailsPanel::SelectInEditor);
}

// Each call clears the list and replaces all of the editor's extra selections, so earlier
// highlights disappear.
void MatchDetailsPanel::Show(const engines::TemplateTestResult& result, std::string_view text) {
  matches_->clear();
  winner_->setText(WinnerText(result));
  const QColor matchColour(255, 240, 150);
  const QColor captureColour(255, 180, 80);
  QList<QTextEdit::ExtraSelection> highlights;
  QList<QTextEdit::ExtraSelection> groupHighlights;
  // Positions are computed over the given text, so it must be the text the editor holds now.
  DocumentPositions positions(text);
  for (std::size_t i = 0; i < result.tried.size(); ++i) {
    const engines::TestedAlternative& tried = result.tried[i];
    auto* alternative = new QTreeWidgetItem(matches_, {AlternativeCaption(tried, i)});
    alternative->setFirstColumnSpanned(true);
    for (const engines::TestMatch& match : tried.matches) {
      // Asked in text order (a group lies inside its match), so the positions are read on
      // rather than counted again from the start.
      const int start = positions.At(match.whole.offset);
      auto* row = new QTreeWidgetItem(alternative, {Shortened(text, match.whole)});
      if (match.capture) {
        const int captureStart = positions.At(match.capture->offset);
        const int captureEnd = positions.At(match.capture->offset + match.capture->length);
        row->setText(2, Shortened(text, *match.capture));
        row->setText(3, Range(captureStart, captureEnd));
        groupHighlights.append(Highlight(editor_, captureStart, captureEnd, captureColour));
      }
      // The end is asked only after the capture's positions, which keeps the queries in rising
      // offset order.
      const int end = positions.At(match.whole.offset + match.whole.length);
      row->setText(1, Range(start, end));
      row->setData(0, kStartRole, start);
      row->setData(0, kEndRole, end);
      highlights.append(Highlight(editor_, start, end, matchColour));
    }
    // Only the winner is expanded; with no winner the comparison is false for every row, so all
    // stay collapsed.
    alternative->setExpanded(result.winner == i);
  }
  // The groups go last, so their colour shows over their matches'.
  editor_.setExtraSelections(highlights + groupHighlights);
}

// Selects the match's range in the editor and scrolls to it; a null item or an alternative row
// does nothing.
void MatchDetailsPanel::SelectInEditor(QTreeWidgetItem* item) {
  if (item == nullptr || !item->data(0, kStartRole).isValid()) {
    return;
  }
  QTextCursor cursor(editor_.document());
  cursor.setPosition(item->data(0, kStartRole).toInt());
  cursor.setPosition(item->data(0, kEndRole).toInt(), QTextCursor::KeepAnchor);
  editor_.setTextCursor(cursor);
  editor_.ensureCursorVisible();
}

}  // namespace qorvane::ui
