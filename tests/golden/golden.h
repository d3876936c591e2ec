#pragma once

#include "platform/printing/printjob.h"
#include "platform/printing/recordingcanvas.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Golden layout cases: a document drawn on a RecordingCanvas, its dump compared line
// by line with tests/golden/<case>/expected.txt.
//
//     EXPECT_TRUE(matchesGolden("judges-address-list", [&](Canvas& c) { drawList(c, lines); }));
//
// After an intended change, run the cases with VELMORA_UPDATE_GOLDEN=1 to write the
// expected files anew, and review the change with `git diff tests/golden`.

// The printable area of US Letter with quarter-inch margins, in 1/300 inch.
inline constexpr QSizeF kLetterPortrait{2400, 3150};
inline constexpr QSizeF kLetterLandscape{3150, 2400};

// Compares the canvas's drawing with the case's expected file (or writes it when
// updating). On a difference the message holds the differing lines.
::testing::AssertionResult matchesGolden(const QString& caseName, const RecordingCanvas& canvas);

// Draws the document on a page of the given printable size, then compares. With
// VELMORA_PRINTING_SAMPLES set it also prints the document to <case>.pdf in that folder.
::testing::AssertionResult matchesGolden(const QString& caseName, const Document& document,
                                         QSizeF page = kLetterPortrait);

// The differences between two texts as "-"/"+" lines with their line numbers, at most
// maxLines of them; empty when equal.
QStringList lineDiff(const QStringList& expected, const QStringList& actual, int maxLines = 60);
