#pragma once

// Whether a command works on a file or on a project; several prompts show other switches for
// each.
enum class ItemKind { File, Project };
