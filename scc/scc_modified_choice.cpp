#include "scc_modified_choice.h"

#include "modified_file.h"
#include "modified_file_prompt.h"
#include "no_case.h"
#include "scc_app.h"

namespace scc {

namespace {

// The client writes its keep-the-copy choice with an ASCII comma and its overwrite choice in
// its own words; a setting the client saved must mean the same here.
constexpr char kClientKeepMergeLater[] = "不覆盖, 稍后合并";

}  // namespace

ModifiedHandling ReadModifiedHandling(std::string_view text) {
  if (tvn::EqualsNoCase(text, kOverwriteText) ||
      tvn::EqualsNoCase(text, tvn::modified_choice::kOverwrite))
    return ModifiedHandling::kOverwrite;
  if (tvn::EqualsNoCase(text, kKeepMergeLaterText) || tvn::EqualsNoCase(text, kClientKeepMergeLater))
    return ModifiedHandling::kKeepMergeLater;
  return ModifiedHandling::kAutoMerge;
}

const char* ModifiedHandlingText(ModifiedHandling handling) {
  switch (handling) {
    case ModifiedHandling::kOverwrite:
      return kOverwriteText;
    case ModifiedHandling::kKeepMergeLater:
      return kKeepMergeLaterText;
    case ModifiedHandling::kAutoMerge:
      break;
  }
  return kAutoMergeText;
}

const char* ClientChoiceText(ModifiedHandling handling) {
  switch (handling) {
    case ModifiedHandling::kOverwrite:
      return tvn::modified_choice::kOverwrite;
    case ModifiedHandling::kKeepMergeLater:
      return tvn::modified_choice::kKeepMergeLater;
    case ModifiedHandling::kAutoMerge:
      break;
  }
  return tvn::modified_choice::kAutoMerge;
}

ModifiedFileChoice ModifiedChoiceFromSettings(const CSccApp& app) {
  ModifiedFileChoice choice;
  choice.handling = ReadModifiedHandling(app.settings.handleModifiedLocalFiles);
  choice.prompt = app.settings.promptForModifiedLocalFiles;
  return choice;
}

bool AskModifiedFile(CSccApp& app, const std::string& text, ModifiedFileChoice& choice) {
  // The dialog preselects by the client's texts.
  const char* preset = ClientChoiceText(choice.handling);
  std::optional<tvn::ModifiedFileAnswer> answer;
  app.Ui().Run([&] { answer = ::AskModifiedFile(text, preset, nullptr); });
  if (!answer) return false;
  choice.handling = ReadModifiedHandling(answer->choice);
  choice.applyToAll = answer->applyToAll;
  return true;
}

}  // namespace scc
