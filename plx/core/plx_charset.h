#pragma once

#include <apr_pools.h>

#include <cstddef>
#include <functional>

// Character encodings of documents: trial decoding through the encoding list, encoding for saving.

// Sets the list that documents are decoded with: the given names followed by ",latin1"; a null
// or empty list restores "utf-8,iso-10646-ucs-2,latin1".
void plx_charset_list_set(const char *list);
const char *plx_charset_list_get();
// The first name of the list (from pool).
const char *plx_charset_list_first(apr_pool_t *pool);

// Decodes count bytes with one encoding into at most size UTF-16 units. APR_SUCCESS (0),
// APR_NOTFOUND (70015) when no converter exists for the name, APR_BADCH (70012) when the bytes
// are not valid in it, APR_BADARG (70013) when bytes are left over.
apr_status_t plx_decode_charset(const char *name, const char *bytes, size_t count, char16_t *buffer,
                                size_t size, size_t *out_chars, apr_pool_t *pool);

// One encoding's attempt at the bytes, with plx_decode_charset's codes.
using plx_charset_trial = std::function<apr_status_t(const char *name)>;

// Whether the bytes hold a NUL: looked up once for a whole file, by the list's walk below and
// by whoever wants to know whether the decoded text holds a NUL character.
bool plx_bytes_hold_nul(const char *bytes, size_t count);

// Hands the names of the current list in turn to trial until one takes the bytes (APR_SUCCESS)
// or has no converter (APR_NOTFOUND), and gives that name (from pool; otherwise it is empty).
// A UTF-16 name is not tried on bytes that do not look like UTF-16 text, nor UTF-8 on bytes that
// do: both count as APR_BADCH. A failure other than APR_BADCH or APR_BADARG ends the walk.
// holds_nul is plx_bytes_hold_nul of the bytes.
apr_status_t plx_charset_list_find(const char *bytes, size_t count, bool holds_nul, const plx_charset_trial &trial,
                                   const char **out_name, apr_pool_t *pool);

// Decodes with the first encoding of the current list that takes the bytes. On success and on
// 70015 *out_name is that encoding's name (from pool); otherwise it is empty.
apr_status_t plx_decode_charset_list(const char *bytes, size_t count, char16_t *buffer, size_t size,
                                     size_t *out_chars, const char **out_name, apr_pool_t *pool);

// The reverse, for saving: true when every unit was encoded into the buffer.
bool plx_encode_charset(const char *name, const char16_t *text, size_t chars, char *buffer,
                        size_t size, size_t *out_bytes, apr_pool_t *pool);

// Byte-order marks recognised before trial decoding; a document keeps its mark for saving.
enum plx_bom_t { PLX_BOM_NONE = 0, PLX_BOM_UTF8, PLX_BOM_UTF16LE, PLX_BOM_UTF16BE };

// The mark at the start of the bytes (PLX_BOM_NONE when there is none) and its length.
plx_bom_t plx_bom_detect(const char *bytes, size_t count, size_t *bom_len);
// The bytes of a mark and the encoding that the text after it is in.
const char *plx_bom_bytes(plx_bom_t bom, size_t *len);
const char *plx_bom_encoding(plx_bom_t bom);
