#pragma once

// "Client-Cookie" values: the name of the client operation that sent a request. The server echoes
// the value into every reply and the reply dispatcher routes file lists and files by comparing it
// exactly, as a whole string, so these texts must never change.
namespace wire::cookie {

inline constexpr char FetchFiles[] = "Fetch Files";
inline constexpr char FetchFilesWritable[] = "Fetch Files Writable";
inline constexpr char FetchFilesDontOverwrite[] = "Fetch Files Dont Overwrite";
inline constexpr char EditFilesDontOverwrite[] = "Edit Files Dont Overwrite";
inline constexpr char EditFiles[] = "编辑文件";
inline constexpr char CheckoutFiles[] = "Checkout Files";
inline constexpr char CheckinFiles[] = "Checkin Files";
inline constexpr char UndoCheckoutReplace[] = "Undo Checkout Replace";
inline constexpr char UndoCheckoutDelete[] = "Undo Checkout Delete";
inline constexpr char UndoCheckoutLeave[] = "Undo Checkout Leave";
inline constexpr char ProjectDiff[] = "Project Diff";
inline constexpr char BranchFiles[] = "Branch Files";
inline constexpr char SearchFiles[] = "Search Files";
inline constexpr char UpdateProject[] = "Update Project";
inline constexpr char NewProject[] = "New Project";
inline constexpr char MakeWritable[] = "Make Writable";
inline constexpr char MakeReadonly[] = "Make Readonly";
inline constexpr char RemoveLocalCopy[] = "Remove Local Copy";
// Merge requests are recognised by a marker header of one of these names as well.
inline constexpr char AutoMergeBaselineFile[] = "Auto Merge Baseline File";
inline constexpr char GuiMergeBaselineFile[] = "GUI Merge Baseline File";
inline constexpr char GuiMergeLatestFile[] = "GUI Merge Latest File";

} // namespace wire::cookie
