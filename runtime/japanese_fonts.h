#pragma once

// The windows name their faces as a Japanese desktop names them. Where such a
// face is not installed, Qt is to draw with the IPA face of the same design
// and metrics, and failing that with any Japanese face, never with boxes.
void InstallJapaneseFontSubstitutes();
