// The run-time library's file input/output, in three parts over one common
// ground: files of fixed-size records (record_file.h), text files appended
// to (text_file.h) and whole-file replacement
// (file_replacement.h), all raising EInOutError with the library's codes
// (file_calls.h). Include the part you use; this header brings all of them.
#pragma once

#include "platform/file_calls.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
