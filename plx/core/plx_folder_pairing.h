#pragma once

#include "plx_folder_reader.h"
#include "plx_pool_array.h"

// One entry of a folder comparison: the same name on both sides, or a name on one side only.
struct plx_folder_pair {
  const plx_folder_item *left;   // null when the name is on the right only
  const plx_folder_item *right;  // null when the name is on the left only
};

// Pairs the entries of the two sides of one folder, in ascending order of their names compared
// without regard to case (names that differ only in case follow in byte order). Equal names pair
// first. Names that differ only in case pair only when each side holds exactly one name of that
// spelling family: a folder may hold "README" and "Readme" side by side, and guessing which of
// them "readme" on the other side stands for would hide a file. Works in scratch; false when
// memory ran out.
bool plx_folder_pair_up(const plx_pool_array<plx_folder_item> &left, const plx_pool_array<plx_folder_item> &right,
                        apr_pool_t *scratch, plx_pool_array<plx_folder_pair> *pairs);
