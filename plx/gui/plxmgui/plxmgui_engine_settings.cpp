#include "plxmgui_engine_settings.h"

#include "plxcore.h"
#include "plxmgui_global_props.h"
#include "plxmgui_props.h"

namespace plxmgui {

std::string CharsetList(const GlobalProps& props) {
  return props.Get(FileCharacterEncodingsUseAnsi) ? props.Get(FileCharacterEncodingsAnsi)
                                                  : props.Get(FileCharacterEncodingsUnicode);
}

void ApplyCharsetList(const GlobalProps& props) { plx_set_charset_list(CharsetList(props).c_str()); }

std::uint32_t CoreFlags(const WindowProps& props) {
  std::uint32_t flags = PLX_FLAG_ANY_LINE_END;
  if (props.Switch(WindowProps::IgnoreWhitespace)) flags |= PLX_FLAG_IGNORE_WHITESPACE;
  if (props.Switch(WindowProps::IgnoreCase)) flags |= PLX_FLAG_IGNORE_CASE;
  if (props.Switch(WindowProps::InlineChanges)) flags |= PLX_FLAG_INTRALINE;
  return flags;
}

FolderFilters FolderFiltersOf(const GlobalProps& props) {
  FolderFilters filters;
  if (!props.Get(FolderFilters_IgnoreFileSuffixes))
    filters.suffixes = props.Get(FolderFilters_FileSuffixes);
  if (!props.Get(FolderFilters_IgnoreDirectoryFilters))
    filters.folders = props.Get(FolderFilters_DirectoryFilters);
  return filters;
}

}  // namespace plxmgui
