#include "plx_marking.h"

void plx_insert_mark(plx_document *doc, plx_fragment *cursor, uint8_t kind, uint32_t word, int64_t mark) {
  plx_fragment *f = doc->InsertBefore(cursor, kind);
  f->word = word;
  f->mark = mark;
  if (kind == PLX_FRAG_CHANGE_BEGIN) doc->RegisterChange(mark, f);
}

plx_fragment *plx_mark_line(plx_plx *plx, plx_document *doc, plx_fragment *cursor, int64_t start_mark,
                            int64_t end_mark, uint32_t word) {
  plx_fragment *f = cursor;
  while (f->is_mark()) f = f->next;
  if (f->is_line()) {
    // The text takes its number after the line's start and end, as it would as a fragment.
    const int64_t text_mark = f->line_length() > 0 ? plx->TakeMark() : end_mark;
    if (f->SetLineMarks(start_mark, end_mark, text_mark)) {
      f->word = word;
      return f->next;
    }
    doc->Expand(f);
    f->mark = static_cast<int32_t>(start_mark);
    f->word = word;
    f = f->next;
    if (f->has_text()) {
      f->mark = static_cast<int32_t>(text_mark);
      f->word = word;
      f = f->next;
    }
    f->mark = static_cast<int32_t>(end_mark);
    f->word = word;
    return f->next;
  }
  for (; f->kind != PLX_FRAG_END; f = f->next) {
    if (f->kind == PLX_FRAG_LINE_START) {
      f->mark = start_mark;
      f->word = word;
    } else if (f->has_text()) {
      f->mark = plx->TakeMark();
      f->word = word;
    } else if (f->kind == PLX_FRAG_LINE_END) {
      f->mark = end_mark;
      f->word = word;
      return f->next;
    }
  }
  return f;
}

plx_fragment *plx_mark_chars(plx_plx *plx, plx_document *doc, plx_fragment *cursor, int64_t count,
                             uint32_t word) {
  plx_fragment *f = cursor;
  while (count > 0 && f->kind != PLX_FRAG_END) {
    doc->Expand(f);
    if (f->is_mark()) {
      f = f->next;
      continue;
    }
    if (f->has_text() && f->length > count) {
      plx_fragment *second = doc->SplitText(f, static_cast<uint32_t>(count));
      second->mark = plx->TakeMark();
      if (word) f->word = word;
      return second;
    }
    if (word) f->word = word;
    count -= f->count();
    f = f->next;
  }
  return f;
}
