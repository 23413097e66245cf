#include "base/ui/AppIcons.h"

#include <QApplication>
#include <QStyle>

#include "store/CategoryTree.h"

namespace qorvane::ui {
namespace {

QIcon Themed(const char* name, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

}  // namespace

QIcon NodeIcon(int image) {
  switch (image) {
    case store::kImageFolder:
      return Themed("folder", QStyle::SP_DirIcon);
    case store::kImageKeywordRoot:
      return Themed("edit-find", QStyle::SP_FileDialogContentsView);
    case store::kImageScheduleRoot:
      return Themed("appointment-new", QStyle::SP_BrowserReload);
    default:
      return Themed("folder-documents", QStyle::SP_FileDialogDetailedView);
  }
}

QIcon RecordIcon() {
  return Themed("text-x-generic", QStyle::SP_FileIcon);
}

}  // namespace qorvane::ui
