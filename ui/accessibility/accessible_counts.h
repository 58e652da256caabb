#pragma once

class QLabel;

// A count is read with its heading: its accessible name is the heading's text
// and the count ("正解 1"), and the heading is its label (labelled-by), so
// flat review and where-am-I say what the bare number counts. Call it again
// whenever the count's caption changes.
void NameCountByHeading(QLabel& heading, QLabel& count);
