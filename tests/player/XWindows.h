#pragma once

#include <QtGlobal>

// The top-level windows of a process (by _NET_WM_PID) that are in view on the X server;
// -1 when no X server answers.
int ViewableWindowsOf(qint64 pid);
