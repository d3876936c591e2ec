#pragma once

namespace data {
struct ClubRenameAsk;
}
class TDmod;

namespace results {

// Opens the open trial's Results and SCTInfo under the club ID the settings file holds now
// (read again: it may have changed since the program started). Files of the trial found
// only under another club ID are offered for renaming first, so results typed before a
// club-ID change are not left behind under the old name.
void openResultsFiles(TDmod& dmod, const data::ClubRenameAsk& ask);
// Its first half: the club ID read again, files under another ID offered for renaming, the
// open files closed when they belong to another ID. Nothing is created.
void offerResultsFilesRename(TDmod& dmod, const data::ClubRenameAsk& ask);

} // namespace results
