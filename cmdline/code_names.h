// Canonical names of the console client's command numbers and of the protocol codes it prints,
// as they appear in its messages ("%d (%s)").
#pragma once

const char* code_name(int number);
