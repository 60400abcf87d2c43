/* The diff and merge tool as an embeddable window: a host creates the tool's main window inside
 * a widget of its own and drives it through one table of plain functions. The tool's own program
 * shell, the graphical client and the plug-in are such hosts. */
#ifndef PLXMGUI_H
#define PLXMGUI_H

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

#define PLXMGUI_EXPORT __attribute__((visibility("default")))

/* A window handle: on this platform a QWidget pointer. Handles given to the table are checked
 * against the live windows before they are used, so a stale or foreign handle is refused. */
typedef void *PLXMGUI_HWND;

/* Field sizes of a panel description, in UTF-16 code units with the terminating NUL. A text
 * that does not fit is refused (result 3), never cut short. */
enum { PLXMGUI_TITLE_SIZE = 128, PLXMGUI_PATH_SIZE = 260 };

/* One panel of a comparison. Zero the whole record before filling it. */
typedef struct PanelDescriptor {
  unsigned char readOnly; /* 0 lets the tool take the file's read-only attribute */
  unsigned char spare;
  char16_t title[PLXMGUI_TITLE_SIZE]; /* empty: the panel's default title */
  char16_t path[PLXMGUI_PATH_SIZE];
} PanelDescriptor;

/* Results of the table functions. */
enum {
  PLXMGUI_NOT_APPLICABLE = -1, /* the current document is not of the kind the call needs */
  PLXMGUI_OK = 0,
  PLXMGUI_LOAD_FAILED = 1,
  PLXMGUI_BAD_ARGUMENT = 2, /* null, stale or foreign handle, null pointer, unknown command */
  PLXMGUI_BAD_PATH = 3,     /* a path is empty, or a path or title is longer than its field */
  PLXMGUI_CREATE_FAILED = 4,
  PLXMGUI_CANCELLED = 5,
  PLXMGUI_NO_MEMORY = 6,
  PLXMGUI_SAVE_FAILED = 7
};

/* Commands of PLXMGUI_QueryCommand and PLXMGUI_RunCommand. */
enum {
  PLXMGUI_CMD_CUT = 0,
  PLXMGUI_CMD_COPY = 1,
  PLXMGUI_CMD_PASTE = 2,
  PLXMGUI_CMD_UNDO = 3,
  PLXMGUI_CMD_REDO = 4,
  PLXMGUI_CMD_RELOAD = 5,
  PLXMGUI_CMD_OPTIONS = 6,
  PLXMGUI_CMD_NEXT_CHANGE = 7,
  PLXMGUI_CMD_PREV_CHANGE = 8,
  PLXMGUI_CMD_NEXT_CONFLICT = 9,
  PLXMGUI_CMD_PREV_CONFLICT = 10,
  PLXMGUI_CMD_MERGE_ALL = 11,
  PLXMGUI_CMD_SELECT_ALL = 12,
  PLXMGUI_CMD_SAVE = 13,
  PLXMGUI_CMD_SAVE_AS = 14,
  PLXMGUI_CMD_SAVE_ALL = 15,
  PLXMGUI_CMD_LAST = PLXMGUI_CMD_SAVE_ALL
};

/* The id value under which the program shell creates its main window. The main window posts its
 * requests to the parent as events whose type is the id value (see plxmgui_request.h). */
enum { PLXMGUI_SHELL_WINDOW_ID = 1025 };

/* The table, in slot order. Every function but the first takes the main window first. */
typedef struct PLXMGUI_InterfaceTable {
  int (*CreateMainWindow)(PLXMGUI_HWND parent, int id, void *createParam, PLXMGUI_HWND *out);
  int (*DestroyMainWindow)(PLXMGUI_HWND window);
  int (*OpenDiff)(PLXMGUI_HWND window, PanelDescriptor *left, PanelDescriptor *right);
  int (*OpenDiffAsk)(PLXMGUI_HWND window, PanelDescriptor *left, PanelDescriptor *right);
  int (*OpenMerge)(PLXMGUI_HWND window, PanelDescriptor *left, PanelDescriptor *centre,
                   PanelDescriptor *right);
  int (*OpenMergeAsk)(PLXMGUI_HWND window, PanelDescriptor *left, PanelDescriptor *centre,
                      PanelDescriptor *right);
  int (*QuerySave)(PLXMGUI_HWND window);
  int (*SetMergeResultPath)(PLXMGUI_HWND window, const char16_t *path);
  int (*AutoMerge)(PLXMGUI_HWND window);
  int (*OpenFolderDiff)(PLXMGUI_HWND window, PanelDescriptor *left, PanelDescriptor *right);
  int (*OpenFolderDiffAsk)(PLXMGUI_HWND window, PanelDescriptor *left, PanelDescriptor *right);
  int (*GetDiffPanels)(PLXMGUI_HWND window, PanelDescriptor *left, PanelDescriptor *right);
  int (*GetMergePanels)(PLXMGUI_HWND window, PanelDescriptor *left, PanelDescriptor *centre,
                        PanelDescriptor *right);
  int (*QueryCommand)(PLXMGUI_HWND window, int command); /* 0 enabled, 1 disabled */
  int (*RunCommand)(PLXMGUI_HWND window, int command);
} PLXMGUI_InterfaceTable;

/* The first reference starts the engine and loads the settings; every call adds a reference.
 * Needs a QApplication. */
PLXMGUI_EXPORT const PLXMGUI_InterfaceTable *PLXMGUI_GetInterface(void);
/* Drops one reference; the last one stops the engine and saves the settings. */
PLXMGUI_EXPORT void PLXMGUI_ReleaseInterface(const PLXMGUI_InterfaceTable *table);

#ifdef __cplusplus
}
#endif

#endif /* PLXMGUI_H */
