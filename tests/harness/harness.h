#pragma once
// Test harness: boots the real platform (filled in with the platform core).
