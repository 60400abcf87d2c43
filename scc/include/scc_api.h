#pragma once

// The plug-in's side of the source-control provider interface (version 1.3) that development
// environments load: the types, result codes and flags the exports use, written from what the
// interface requires of a provider. Every export has C linkage and returns a signed 32-bit result.

#include <cstdint>

extern "C" {

using SccLong = int32_t;
using SccBool = int32_t;
using SccResult = int32_t;
using SccWindow = void *;

// The environment's text-output callback: a text and a message type (the plug-in passes 1).
using SccTextOutProc = SccLong (*)(const char *text, SccLong messageType);
// The environment's population callback: caller data, add (1) or drop (0), status, file name.
using SccPopulateProc = SccBool (*)(void *callerData, SccBool add, SccLong status,
                                    const char *fileName);

}  // extern "C"

namespace scc {

// Results.
inline constexpr SccResult kOk = 0;
inline constexpr SccResult kAdvancedOptions = 1;
inline constexpr SccResult kOperationCancelled = 2;
inline constexpr SccResult kReloadFile = 5;
inline constexpr SccResult kFileDiffers = 6;
inline constexpr SccResult kProjectMissingFromTree = -1;
inline constexpr SccResult kUnknownProject = -2;
inline constexpr SccResult kAccessFailure = -8;
inline constexpr SccResult kNotSupported = -14;
inline constexpr SccResult kNonSpecificError = -15;
inline constexpr SccResult kInvalidFilePath = -24;
inline constexpr SccResult kFileNotExist = -28;
inline constexpr SccResult kProjectSelectionCancelled = -29;

inline constexpr SccLong kApiVersion = 0x10003;

// The capabilities the provider announces: everything but get events and add from source control.
inline constexpr SccLong kCapabilities = static_cast<SccLong>(0xDE00B2FFu);

// Buffers of the environment, with their terminating zero.
inline constexpr int kUserLength = 32;
inline constexpr int kPathLength = 300;
inline constexpr int kNameLength = 32;
inline constexpr SccLong kCheckoutCommentLength = 63;
inline constexpr SccLong kCommentLength = 4095;

// The text-output message type of status lines.
inline constexpr SccLong kTextOutStatus = 1;

// Commands of SccGetCommandOptions and SccPopulateList.
inline constexpr SccLong kCommandCheckin = 2;
inline constexpr SccLong kCommandRemove = 5;
inline constexpr SccLong kCommandOptions = 10;

// Flags of SccOpenProject.
inline constexpr SccLong kOpenCreateIfNew = 0x1;
inline constexpr SccLong kOpenSilently = 0x2;

// Options of SccPopulateList and SccGet: the names are folders; with recursion.
inline constexpr SccLong kOptionFolders = 0x1;
inline constexpr SccLong kOptionRecursive = 0x2;

// Option of SccCheckin and of each file of SccAdd: the file stays checked out.
inline constexpr SccLong kOptionKeepCheckedOut = 0x1000;

// File status bits of SccQueryInfo.
inline constexpr SccLong kStatusControlled = 0x1;
inline constexpr SccLong kStatusCheckedOut = 0x2;
inline constexpr SccLong kStatusOutOtherUser = 0x4;
inline constexpr SccLong kStatusOutOfDate = 0x20;
inline constexpr SccLong kStatusPinned = 0x200;
inline constexpr SccLong kStatusPinnedVersion = 0x400;
inline constexpr SccLong kStatusModified = 0x800;
inline constexpr SccLong kStatusOutByUser = 0x1000;

}  // namespace scc
