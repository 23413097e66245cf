/*
 * Builds a read-only record view: one-line fields in two grid columns, two fixed-height memos, a
 * source link and a hidden engine-id label, then fills them from a row of cell texts indexed by
 * result column. Each line field keeps its column in lines_, so ShowRecord and FieldText both work
 * by walking that list. The link shows escaped text, and a click emits SourceLinkClicked with the
 * unescaped address kept in address_.
 */
#include "records/ui/RecordDetailPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/ui/ReadOnlyField.h"
#include "harvest/search/ResultBuffer.h"

namespace qorvane::ui {
namespace {

// Caption, widget object name and the result column whose cell the field shows.
struct LineCaption {
  const char* caption;
  const char* name;
  int column;
};

// Two columns of fields: the person and the numbers left, the places right.
constexpr LineCaption kLeftFields[] = {
    {"公司名称：", "edtName", harvest::kColName},
    {"联 系 人：", "edtLXR", harvest::kColContact},
    {"职    务：", "edtZW", harvest::kColTitle},
    {"联系电话：", "edtTel", harvest::kColTel},
    {"手    机：", "edtMobile", harvest::kColMobile},
    {"传真号码：", "edtFAX", harvest::kColFax},
};
constexpr LineCaption kRightFields[] = {
    {"电子邮件：", "edtEmail", harvest::kColEmail},
    {"公司主页：", "edtHomePage", harvest::kColHomePage},
    {"邮政编码：", "edtPostCode", harvest::kColPostcode},
    {"通信地址：", "edtAddress", harvest::kColAddress},
};

// A column past the row's end gives empty text, so a short row blanks the remaining fields; a
// negative column becomes a huge size_t and also gives empty text.
QString CellText(const std::vector<std::string>& cells, int column) {
  const auto at = static_cast<std::size_t>(column);
  return at < cells.size() ? QString::fromStdString(cells[at]) : QString();
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, int lines) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setReadOnly(true);
  // The height fits the given number of lines plus 12 pixels; two lines at a spacing of 16 give
  // 44.
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 12);
  return memo;
}

}  // namespace

RecordDetailPanel::RecordDetailPanel(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  // The caption goes in the given grid column and the edit in the next one, so the left fields use
  // columns 0 and 1 and the right fields columns 2 and 3.
  const auto addLine = [&](const LineCaption& field, int row, int column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(field.name));
    MakeReadOnlyField(*edit);
    grid->addWidget(new QLabel(QString::fromUtf8(field.caption), this), row, column);
    grid->addWidget(edit, row, column + 1);
    lines_.push_back({edit, field.column});
  };
  int row = 0;
  for (const LineCaption& field : kLeftFields) {
    addLine(field, row++, 0);
  }
  // The right fields restart at row 0; after four of them row is 4, so the mail button sits in
  // column 3 under the address field.
  row = 0;
  for (const LineCaption& field : kRightFields) {
    addLine(field, row++, 2);
  }
  mail_ = new QPushButton(QStringLiteral("发送邮件"), this);
  mail_->setObjectName(QStringLiteral("btnEmail"));
  grid->addWidget(mail_, row, 3, Qt::AlignLeft);

  // The memos start below the six left fields, at row 6.
  row = static_cast<int>(std::size(kLeftFields));
  business_ = MakeMemo(this, "edtJYFW", 2);
  grid->addWidget(new QLabel(QStringLiteral("经营范围："), this), row, 0, Qt::AlignTop);
  grid->addWidget(business_, row++, 1, 1, 3);
  introduction_ = MakeMemo(this, "mmoJJ", 4);
  grid->addWidget(new QLabel(QStringLiteral("公司简介："), this), row, 0, Qt::AlignTop);
  grid->addWidget(introduction_, row++, 1, 1, 3);

  source_ = new QLabel(this);
  source_->setObjectName(QStringLiteral("lblFrom"));
  source_->setTextFormat(Qt::RichText);
  source_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // The link's href is only "#"; the handler emits the stored address instead.
  connect(source_, &QLabel::linkActivated, this, [this] { emit SourceLinkClicked(address_); });
  grid->addWidget(new QLabel(QStringLiteral("信息来源："), this), row, 0);
  grid->addWidget(source_, row++, 1, 1, 3);
  engineId_ = new QLabel(this);
  engineId_->setObjectName(QStringLiteral("lblTip"));
  // The engine-id label is not added to the grid and stays hidden, so it only carries text.
  engineId_->hide();
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // The row below the source link takes the spare height.
  grid->setRowStretch(row, 1);
}

QString RecordDetailPanel::FieldText(int column) const {
  for (const LineField& field : lines_) {
    // The first field with this column wins; a column with no one-line field gives an empty
    // QString.
    if (field.column == column) {
      return field.edit->text();
    }
  }
  return {};
}

void RecordDetailPanel::ShowRecord(const std::vector<std::string>& cells) {
  for (const LineField& field : lines_) {
    field.edit->setText(CellText(cells, field.column));
    // The cursor goes back to the start, so long texts show their beginning.
    field.edit->setCursorPosition(0);
  }
  business_->setPlainText(CellText(cells, harvest::kColBusiness));
  introduction_->setPlainText(CellText(cells, harvest::kColIntro));
  address_ = CellText(cells, harvest::kColSource);
  const QString shown = address_.toHtmlEscaped();
  // An empty address clears the label rather than showing an empty link.
  source_->setText(address_.isEmpty() ? QString()
                                      : QStringLiteral("<a href=\"#\">%1</a>").arg(shown));
  engineId_->setText(CellText(cells, harvest::kColEngineId));
}

}  // namespace qorvane::ui
