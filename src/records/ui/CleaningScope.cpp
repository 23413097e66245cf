/*
 * Builds a group box of three radio buttons whose checked state, read by Range, decides which part
 * of the preset range applies. "All" starts checked, and the engine and category buttons are
 * enabled only as the caller allows.
 */
#include "records/ui/CleaningScope.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace qorvane::ui {

CleaningScope::CleaningScope(const QString& title, const records::CleaningRange& presets,
                             bool engineOffered, bool categoryOffered, QWidget* parent)
    : QGroupBox(title, parent), presets_(presets) {
  auto* layout = new QHBoxLayout(this);
  all_ = new QRadioButton(QStringLiteral("所有数据"), this);
  all_->setObjectName(QStringLiteral("rbAll"));
  all_->setChecked(true);
  engine_ = new QRadioButton(QStringLiteral("当前引擎"), this);
  engine_->setObjectName(QStringLiteral("rbEngine"));
  engine_->setEnabled(engineOffered);
  category_ = new QRadioButton(QStringLiteral("当前分类"), this);
  category_->setObjectName(QStringLiteral("rbCategory"));
  category_->setEnabled(categoryOffered);
  layout->addWidget(all_);
  layout->addWidget(engine_);
  layout->addWidget(category_);
  layout->addStretch();
}

records::CleaningRange CleaningScope::Range() const {
  // Starts from the presets so the engine and category ids travel with the choice. The engine
  // button is tested first, and All is the fallback.
  records::CleaningRange range = presets_;
  range.kind = engine_->isChecked()     ? records::CleaningRange::Kind::Engine
               : category_->isChecked() ? records::CleaningRange::Kind::Category
                                        : records::CleaningRange::Kind::All;
  return range;
}

}  // namespace qorvane::ui
