/* The diff and merge engine: two-way comparisons, three-way merges and folder comparisons
 * behind a plain C interface. Every function checks its arguments first and returns an error
 * object (null on success) that the caller clears with svn_error_clear. */
#ifndef PLXCORE_H
#define PLXCORE_H

#include <apr.h>
#include <svn_error.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PLX_PLX PLX_PLX;
typedef struct PLX_FOLDERDIFF PLX_FOLDERDIFF;

/* One UTF-16 code unit of document text. */
typedef apr_uint16_t plx_char_t;

/* Documents of a three-way object; a two-way object has documents 0 and 1. */
enum {
  SVN_PLX_DOC_NDX_UNSPECIFIED = -1, /* no document: a caller's "no destination" */
  SVN_PLX_DOC_NDX_ORIGINAL = 0, /* the common ancestor; the merge result is edited into it */
  SVN_PLX_DOC_NDX_MODIFIED = 1,
  SVN_PLX_DOC_NDX_LATEST = 2
};

/* Error codes of the interface. Loads pass the decoding codes and APR's file errors on as they
 * are; the tool offers the encoding options again for PLX_ERR_DECODE_FAILED and
 * PLX_ERR_NO_CONVERTER. */
enum {
  PLX_ERR_INVALID = 20014,           /* bad argument, failed allocation, "Cannot write file" */
  PLX_ERR_DECODE_FAILED = 70012,     /* "Could not understand character encoding of file" */
  PLX_ERR_DECODE_INCOMPLETE = 70013, /* bytes were left over */
  PLX_ERR_NO_CONVERTER = 70015,      /* "Could not load character encoding module" */
  PLX_ERR_NO_ENCODING = 70022        /* the encoding list names no encoding */
};

/* ChangeMark words of the fragments. The low byte tells the shape of a change on this document,
 * the bits above it the kind; the full words below are the only ones the engine sets. */
#define PLX_MARK_NONE 0x80000000u   /* no change marked (after a reset) */
#define PLX_MARK_COMMON 0x00000001u /* line of a stretch alike in all documents */
#define PLX_MARK_SHAPE_MASK 0x000000FFu
#define PLX_MARK_SHAPE_BOTH 0x20u      /* lines (characters) here and on the changed side */
#define PLX_MARK_SHAPE_NONE_HERE 0x40u /* none here: the other side has them */
#define PLX_MARK_SHAPE_ONLY_HERE 0x80u /* here only */
#define PLX_MARK_BIT_LINE_CHANGE 0x20000000u /* a line-level change; begin marks with it start a change */
#define PLX_MARK_BIT_INTRALINE 0x40000000u   /* with the line-change bit: a character-level word */
#define PLX_MARK_BIT_MODIFIED 0x04000000u    /* ORIGINAL of a merge: MODIFIED changed it */
#define PLX_MARK_BIT_LATEST 0x02000000u      /* ORIGINAL of a merge: LATEST changed it */
#define PLX_MARK_BIT_SIDE 0x08000000u        /* MODIFIED or LATEST of a merge */
#define PLX_MARK_BIT_CONFLICT 0x00800000u

/* Two-way lines. */
#define PLX_MARK_CHANGED 0x20000020u   /* a changed hunk with lines on both sides */
#define PLX_MARK_ONLY_HERE 0x20000080u /* a hunk with lines only on this side */
#define PLX_MARK_NONE_HERE 0x20000040u /* the begin and end marks where the other side has lines */
/* ORIGINAL of a merge: changed by MODIFIED, by LATEST, alike by both, and conflicts. */
#define PLX_MARK_MODIFIED_CHANGED 0x24000020u
#define PLX_MARK_MODIFIED_DELETED 0x24000080u
#define PLX_MARK_MODIFIED_INSERTED 0x24000040u
#define PLX_MARK_LATEST_CHANGED 0x22000020u
#define PLX_MARK_LATEST_DELETED 0x22000080u
#define PLX_MARK_LATEST_INSERTED 0x22000040u
#define PLX_MARK_BOTH_CHANGED 0x26000020u
#define PLX_MARK_BOTH_DELETED 0x26000080u
#define PLX_MARK_BOTH_INSERTED 0x26000040u
#define PLX_MARK_CONFLICT_CHANGED 0x26800020u  /* lines in all three */
#define PLX_MARK_CONFLICT_INSERTED 0x26800040u /* no lines in ORIGINAL */
#define PLX_MARK_CONFLICT_LATEST_DELETED 0x26C00060u   /* LATEST has no lines, MODIFIED has */
#define PLX_MARK_CONFLICT_MODIFIED_DELETED 0x26A00060u /* MODIFIED has no lines, LATEST has */
/* MODIFIED and LATEST of a merge. */
#define PLX_MARK_SIDE_UNCHANGED 0x28000001u /* this side did not change the stretch */
#define PLX_MARK_SIDE_CHANGED 0x28000020u
#define PLX_MARK_SIDE_NONE_HERE 0x28000040u
#define PLX_MARK_SIDE_ONLY_HERE 0x28000080u
#define PLX_MARK_SIDE_CONFLICT_CHANGED 0x28800020u
#define PLX_MARK_SIDE_CONFLICT_NONE_HERE 0x28800040u
#define PLX_MARK_SIDE_CONFLICT_ONLY_HERE 0x28800080u
/* Intraline characters. */
#define PLX_MARK_CHAR_EQUAL 0x60000001u
#define PLX_MARK_CHAR_UNCHANGED_SIDE 0x60000002u /* the side of a merge that did not change */
#define PLX_MARK_CHAR_CHANGED 0x60000020u
#define PLX_MARK_CHAR_NONE_HERE 0x60000040u
#define PLX_MARK_CHAR_ONLY_HERE 0x60000080u
#define PLX_MARK_CHAR_CONFLICT 0x60800020u /* characters of a conflict that this document has */

/* Option flags. */
enum {
  PLX_FLAG_IGNORE_WHITESPACE = 0x1,
  PLX_FLAG_IGNORE_CASE = 0x2,
  PLX_FLAG_ANY_LINE_END = 0x10, /* LF, CR, U+2028, U+2029 and NUL end lines, not only CR LF */
  PLX_FLAG_INTRALINE = 0x1000
};

/* Kinds of the fragments that a walk reports. */
enum {
  PLX_FRAGMENT_END = 0,
  PLX_FRAGMENT_TEXT = 1,
  PLX_FRAGMENT_LINE_END = 2,
  PLX_FRAGMENT_LINE_START = 3,
  PLX_FRAGMENT_CHANGE_BEGIN = 4,
  PLX_FRAGMENT_CHANGE_END = 5
};

/* Statuses of a folder comparison's entries. */
enum {
  PLX_FOLDER_NOT_COMPARED = -2,
  PLX_FOLDER_UNREADABLE = -1,
  PLX_FOLDER_IDENTICAL = 0,
  PLX_FOLDER_DIFFERENT = 1,
  PLX_FOLDER_RIGHT_ONLY = 2,
  PLX_FOLDER_LEFT_ONLY = 3,
  PLX_FOLDER_KIND_DIFFERS = 4,
  PLX_FOLDER_FOLDER = 5
};

/* Called for each fragment of a walk with its kind, ChangeMark word, mark number, length and
 * text (null for fragments without text); returning 0 stops the walk. */
typedef int (*plx_enum_callback_t)(void *user, int kind, apr_uint32_t mark_word, apr_int64_t mark,
                                   apr_int64_t length, const plx_char_t *text);

/* Called with the user value it was registered with and a document index. */
typedef void (*plx_observer_t)(void *user, int ndx);

/* Counters of the last computation (the which of plxcore_plx_get_count). Two-way: hunks with
 * lines only in document 1, only in document 0, with lines in both. Three-way: hunks that add
 * lines where ORIGINAL has none, that remove ORIGINAL's lines, that change lines; conflicts. */
enum {
  PLX_COUNT_INSERTED = 0,
  PLX_COUNT_DELETED = 1,
  PLX_COUNT_CHANGED = 2,
  PLX_COUNT_CONFLICTS = 3, /* always 0 in a two-way object */
  PLX_COUNT_NR = 4
};

/* Counters of an automatic merge: insertions, deletions and replacements each taken from
 * MODIFIED, from LATEST, or made alike by both; and the conflicts left alone. */
enum {
  PLX_AUTO_MERGE_INSERTED_MODIFIED = 0,
  PLX_AUTO_MERGE_INSERTED_LATEST = 1,
  PLX_AUTO_MERGE_INSERTED_BOTH = 2,
  PLX_AUTO_MERGE_DELETED_MODIFIED = 3,
  PLX_AUTO_MERGE_DELETED_LATEST = 4,
  PLX_AUTO_MERGE_DELETED_BOTH = 5,
  PLX_AUTO_MERGE_REPLACED_MODIFIED = 6,
  PLX_AUTO_MERGE_REPLACED_LATEST = 7,
  PLX_AUTO_MERGE_REPLACED_BOTH = 8,
  PLX_AUTO_MERGE_CONFLICTS = 9,
  PLX_AUTO_MERGE_NR_COUNTS = 10
};

typedef struct plx_auto_merge_result_t {
  apr_int64_t counts[PLX_AUTO_MERGE_NR_COUNTS];
} plx_auto_merge_result_t;

void plxcore_initialize(void);
void plxcore_terminate(void);
void plx_set_charset_list(const char *list);

svn_error_t *plxcore_plx_create2(PLX_PLX **out, const char *path1, const char *path2,
                                 apr_uint32_t flags, int threshold);
svn_error_t *plxcore_plx_create3(PLX_PLX **out, const char *original, const char *modified,
                                 const char *latest, apr_uint32_t flags, int threshold);
svn_error_t *plxcore_plx_destroy(PLX_PLX *plx);

/* The reads below leave every document but the one they read as it is, and that one's only
 * cached place: reads of different documents of one object may run side by side on different
 * threads, while nothing changes the object. */
svn_error_t *plxcore_plx_get_line_count(PLX_PLX *plx, int ndx, apr_int64_t *count);
svn_error_t *plxcore_plx_get_max_line_width(PLX_PLX *plx, int ndx, int tab_width,
                                            apr_int64_t *width);
svn_error_t *plxcore_plx_get_marks_at_line(PLX_PLX *plx, int ndx, apr_int64_t line,
                                           apr_int64_t *line_mark, apr_int64_t *begin_mark,
                                           apr_int64_t *end_mark, int *found);
svn_error_t *plxcore_plx_get_mark_line(PLX_PLX *plx, int ndx, apr_int64_t mark, apr_int64_t *line,
                                       int *found);
svn_error_t *plxcore_plx_get_mark_info(PLX_PLX *plx, int ndx, apr_int64_t mark,
                                       apr_int64_t *begin_mark, apr_uint32_t *mark_word,
                                       int *found);
svn_error_t *plxcore_plx_enum_from_line(PLX_PLX *plx, int ndx, plx_enum_callback_t callback,
                                        apr_int64_t line, void *user);
svn_error_t *plxcore_plx_enum_from_mark(PLX_PLX *plx, int ndx, plx_enum_callback_t callback,
                                        apr_int64_t mark, void *user);

svn_error_t *plxcore_plx_add_recompute_observer(PLX_PLX *plx, plx_observer_t callback, void *user);
svn_error_t *plxcore_plx_add_edit_observer(PLX_PLX *plx, plx_observer_t callback, void *user);
/* Views unregister before they go; removing an observer that is not registered is an error. */
svn_error_t *plxcore_plx_remove_recompute_observer(PLX_PLX *plx, void *user);
svn_error_t *plxcore_plx_remove_edit_observer(PLX_PLX *plx, void *user);

/* Edits move whole changes, named by the number of their change-begin mark, which all documents
 * of the object share. insert copies the change from ndx into ndx_dst (placement 1: after the
 * destination's own lines of the change, otherwise before them); replace puts ndx's lines in
 * place of ndx_dst's; delete takes the change's lines out of ndx. Every edit, undo and redo
 * recomputes and notifies; none is allowed from inside a notification. */
svn_error_t *plxcore_plx_insert_change(PLX_PLX *plx, int ndx, int ndx_dst, apr_int64_t mark, int placement);
svn_error_t *plxcore_plx_delete_change(PLX_PLX *plx, int ndx, apr_int64_t mark);
svn_error_t *plxcore_plx_replace_change(PLX_PLX *plx, int ndx, int ndx_dst, apr_int64_t mark);
svn_error_t *plxcore_plx_undo(PLX_PLX *plx);
svn_error_t *plxcore_plx_redo(PLX_PLX *plx);
svn_error_t *plxcore_plx_can_undo(PLX_PLX *plx, int *flag);
svn_error_t *plxcore_plx_can_redo(PLX_PLX *plx, int *flag);
/* 1 when document ndx differs from what was last saved (or loaded). */
svn_error_t *plxcore_plx_is_modified(PLX_PLX *plx, int ndx, int *flag);
/* Writes document ndx with each line's own terminator, replacing the file atomically and keeping
 * its mode; a read-only file is refused. Failure: 20014 "Cannot write file". */
svn_error_t *plxcore_plx_save(PLX_PLX *plx, int ndx, const char *path);

/* Applies every change that only one side made, or both alike, to ORIGINAL as one undoable
 * step; result (optional) gets the counters. A two-way object has nothing to merge. */
svn_error_t *plxcore_plx_auto_merge(PLX_PLX *plx, plx_auto_merge_result_t *result);
/* 1 for a three-way object on which no automatic merge is in effect. */
svn_error_t *plxcore_plx_can_auto_merge(PLX_PLX *plx, int *flag);

svn_error_t *plxcore_plx_set_flags(PLX_PLX *plx, apr_uint32_t flags);
/* One counter of the last computation; which is a PLX_COUNT_ index. */
svn_error_t *plxcore_plx_get_count(PLX_PLX *plx, int which, apr_int64_t *value);

/* Folder comparisons. Either root may be null or empty (that side is then absent), not both.
 * The suffix filter names file suffixes, the folder filter folder names, both separated by
 * blanks or any of . , ; : * and matched without regard to case. The result is one flat list
 * in which each folder is followed by its contents; names are relative to the roots, separated
 * by '/', a folder's name ends with '/', and an absent side's name is empty. The names stay
 * valid until the next computation or the destroy. */
svn_error_t *plxcore_folderdiff_create(PLX_FOLDERDIFF **out, const char *left_root, const char *right_root,
                                       const char *suffix_filter, const char *folder_filter, apr_uint32_t flags);
svn_error_t *plxcore_folderdiff_destroy(PLX_FOLDERDIFF *folderdiff);
/* 0 when the last computation failed. */
svn_error_t *plxcore_folderdiff_get_count(PLX_FOLDERDIFF *folderdiff, apr_int64_t *count);
svn_error_t *plxcore_folderdiff_get_item(PLX_FOLDERDIFF *folderdiff, apr_int64_t index, const char **left_name,
                                         const char **right_name, int *status);
/* Computes again only when a filter changed; null and empty both mean no filter. */
svn_error_t *plxcore_folderdiff_set_filters(PLX_FOLDERDIFF *folderdiff, const char *suffix_filter,
                                            const char *folder_filter);

#ifdef __cplusplus
}
#endif

#endif /* PLXCORE_H */
