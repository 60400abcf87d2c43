#include "plxmgui_commands.h"

#include "plxmgui.h"

namespace plxmgui {

namespace {

const char* const kTooltips[] = {
    "剪切",                        // 1001
    "复制 (Ctrl+C)",               // 1002
    "粘贴",                        // 1003
    "撤消 (Ctrl+Z)",               // 1004
    "重做 (Ctrl+Y)",               // 1005
    "打开文件",                    // 1006
    "保存文件 (Ctrl+S)",           // 1007
    "另存为",                      // 1008
    "保存所有文件",                // 1009
    "打印",                        // 1010
    "帮助",                        // 1011
    "查找",                        // 1012
    "重新载入",                    // 1013
    "选项",                        // 1014
    "选项",                        // 1015
    "下一个更改 (F7)",             // 1016
    "上一个更改 (Shift+F7)",       // 1017
    "下一冲突 (F8)",               // 1018
    "上一冲突 (Shift+F8)",         // 1019
    "2 空格制表符",                // 1020
    "4 空格制表符",                // 1021
    "8 空格制表符",                // 1022
    "合并所有更改到中间窗格(&M)",  // 1023
    "文件只读",                    // 1024
    "文件已修改",                  // 1025
    "隐藏相同文件",                // 1026
    "隐藏不对等文件",              // 1027
    "全选",                        // 1028
    "隐藏文件夹",                  // 1029
};

}  // namespace

const char* CommandTooltip(int code) {
  if (code < kCmdCut || code > kCmdHideFolders) return nullptr;
  return kTooltips[code - kCmdCut];
}

std::optional<int> WindowCommandOf(int interfaceCommand) {
  switch (interfaceCommand) {
    case PLXMGUI_CMD_COPY: return kCmdCopy;
    case PLXMGUI_CMD_UNDO: return kCmdUndo;
    case PLXMGUI_CMD_REDO: return kCmdRedo;
    case PLXMGUI_CMD_NEXT_CHANGE: return kCmdNextChange;
    case PLXMGUI_CMD_PREV_CHANGE: return kCmdPrevChange;
    case PLXMGUI_CMD_NEXT_CONFLICT: return kCmdNextConflict;
    case PLXMGUI_CMD_PREV_CONFLICT: return kCmdPrevConflict;
    case PLXMGUI_CMD_MERGE_ALL: return kCmdMergeAll;
    case PLXMGUI_CMD_SELECT_ALL: return kCmdSelectAll;
    case PLXMGUI_CMD_SAVE: return kCmdSave;
    case PLXMGUI_CMD_SAVE_AS: return kCmdSaveAs;
    case PLXMGUI_CMD_SAVE_ALL: return kCmdSaveAll;
    default: return std::nullopt;
  }
}

}  // namespace plxmgui
