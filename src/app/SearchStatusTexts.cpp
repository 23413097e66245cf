#include "app/SearchStatusTexts.h"

#include "harvest/search/ResultBuffer.h"
#include "store/EngineCatalogue.h"

namespace qorvane::app {

std::string ElapsedText(std::chrono::seconds elapsed) {
  const auto total = elapsed.count() < 0 ? 0 : elapsed.count();
  return std::to_string(total / 3600) + ":" + std::to_string((total / 60) % 60) + ":" +
         std::to_string(total % 60);
}

std::string EngineStatusText(harvest::EngineSearchState state, int patternIndex) {
  switch (state) {
    case harvest::EngineSearchState::Waiting:
      return store::EngineStateName(store::kStateWaiting);
    case harvest::EngineSearchState::LoggingIn:
      return "登录中";
    case harvest::EngineSearchState::Searching:
      return patternIndex == 0 ? std::string("搜索中")
                               : "搜索中[" + std::to_string(patternIndex) + "]";
    case harvest::EngineSearchState::Paused:
      return "搜索暂停";
    case harvest::EngineSearchState::Finished:
      return "搜索完成";
  }
  return {};
}

std::string SaveFailedText(const std::string& reason) {
  return "保存搜索结果失败：" + reason;
}

store::EngineRow* SearchStatusTexts::Row(int position) {
  store::EngineList* engines = SearchedEngines();
  if (engines == nullptr || position < 0 || position >= engines->Count()) {
    return nullptr;
  }
  return &engines->Rows()[static_cast<std::size_t>(position)];
}

void SearchStatusTexts::SearchBegun() {
  if (store::EngineList* engines = SearchedEngines()) {
    for (store::EngineRow& row : engines->Rows()) {
      row.pageCell.clear();
    }
  }
}

void SearchStatusTexts::EngineStateChanged(int position, harvest::EngineSearchState state,
                                           int patternIndex) {
  if (store::EngineRow* row = Row(position)) {
    row->status = EngineStatusText(state, patternIndex);
    EngineRowChanged(position);
  }
}

void SearchStatusTexts::ListPageDone(int position, int page, int pageCount) {
  if (store::EngineRow* row = Row(position)) {
    row->pageCell = std::to_string(page) + "/" + std::to_string(pageCount);
    EngineRowChanged(position);
  }
}

void SearchStatusTexts::RecordsAdded(std::size_t /*firstRow*/, std::size_t /*count*/, int found,
                                     std::chrono::seconds elapsed) {
  ShowStatus("已搜索：" + std::to_string(found), kPanelFound);
  ShowStatus("搜索用时：" + ElapsedText(elapsed), kPanelElapsed);
}

void SearchStatusTexts::IntermediateSaveBegun() {
  ShowStatus("正在暂存数据", kPanelGeneral);
}

void SearchStatusTexts::SaveStageBegun(harvest::SaveStage stage) {
  switch (stage) {
    case harvest::SaveStage::EngineProgress:
      ShowStatus("正在保存搜索状态", kPanelGeneral);
      break;
    case harvest::SaveStage::Records:
      ShowStatus("正在保存搜索结果", kPanelGeneral);
      break;
    case harvest::SaveStage::Done:
      ShowStatus("", kPanelGeneral);
      break;
  }
}

void SearchStatusTexts::SearchEnding(harvest::SearchEndReason /*reason*/) {
  ShowStatus("正在结束搜索", kPanelGeneral);
}

void SearchStatusTexts::SaveFailed(const std::string& reason) {
  ShowStatus(SaveFailedText(reason), kPanelGeneral);
}

}  // namespace qorvane::app
