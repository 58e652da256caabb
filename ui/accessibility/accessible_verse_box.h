#pragma once

// Makes screen readers read every text box of the program whole: installs an
// accessible interface for line edits in place of Qt 6.4's own. Call before
// the first box is built; calling again does nothing.
//
// Qt 6.4.2's interface has two faults this one avoids:
// - QAccessibleLineEdit::attributes (src/widgets/accessible/simplewidgets.cpp)
//   answers every offset with the empty run offset..offset. Orca splits the
//   line it speaks at the runs' starts and so drops the text's last
//   character: "ひとりかも寝む" is read "ひとりかも寝". Here the one run with
//   no attributes is the whole text.
// - QAccessibleTextInterface::textAtOffset
//   (src/gui/accessible/qaccessible.cpp) loops on
//   `while (boundary.toNextBoundary() < txt.length())`, and toNextBoundary()
//   gives -1 past the last boundary: asked for a word of a Japanese verse, or
//   a sentence at its end, the program hangs. Here every search for a
//   boundary stops at the ends of the text.
void InstallVerseBoxAccessibility();
