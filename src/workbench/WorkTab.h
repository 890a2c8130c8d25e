#pragma once

// The drawer's tabs: assemble the PC, decorate the desk top, decorate the wall.
enum class WorkTab { build, desk, wall };
