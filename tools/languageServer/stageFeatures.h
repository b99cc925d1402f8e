// stageFeatures.h: what the server answers about an open stage file, each reply from
// the checker's own reading of the editor's text. Each takes the request's params and
// gives the result the protocol names; positions are in the negotiated encoding, on
// the editor's lines (lineIndex), while the checker's are on the game's.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "openDocuments.h"
#include "protocolValues.h"
#include "textPosition.h"

// The command of a "play from here" lens or action: its arguments are the stage's
// path and the line (from 1); the client runs `vornak --stage-file FILE --from-line N`.
inline constexpr std::string_view playFromLineCommand = "vornak.playFromLine";

// The command of the playtester's lens: its arguments are the route's replay and the
// stage's path; the client runs `vornak --replay REPLAY --stage-file FILE`.
inline constexpr std::string_view watchRouteCommand = "vornak.watchRoute";
// The playtester's findings: a hard moment, and a line whose bullets hit every route.
inline constexpr const char *playtestHard = "playtest-hard";
inline constexpr const char *playtestHit = "playtest-hit";

// The server's own findings: where the game's lines and the editor's part, and the
// count of those not published.
inline constexpr const char *loneCarriageReturn = "lone-carriage-return";
inline constexpr const char *moreFindings = "more-findings";

// A range on one line (from 0) between two bytes of its text.
nlohmann::json protocolRange(std::size_t line, std::string_view text, std::size_t startByte, std::size_t endByte,
                             positionEncoding encoding);
// A range between two bytes of a document's text.
nlohmann::json textRange(const lineIndex &lines, std::size_t startByte, std::size_t endByte, positionEncoding encoding);

// The params of textDocument/publishDiagnostics, with the document's version.
nlohmann::json publishedDiagnostics(const stageDocument &document, const lineIndex &lines, positionEncoding encoding);
// One finding as the protocol's Diagnostic.
nlohmann::json protocolDiagnostic(const diagnostic &found, const lineIndex &lines, positionEncoding encoding);

nlohmann::json hoverReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding);
nlohmann::json inlayHintsReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding);
nlohmann::json codeActionsReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding);
nlohmann::json codeLensReply(const stageDocument &document, positionEncoding encoding);
// The lens of the playtester's verdict on the document, or of its run going; null when
// there is neither.
nlohmann::json playtestLens(const stageDocument &document);
// The playtester's findings on the lines it names, while they stand where it read them.
void addPlaytestMarks(nlohmann::json &marks, const stageDocument &document, const lineIndex &lines,
                      positionEncoding encoding);
// The "play from here" command of a timed line.
nlohmann::json playCommand(const stageDocument &document, const timedLine &row);
// vornak/summary: {frames, time, kinds: {NAME: count}, drifting, errors, warnings,
// line}, the line under params' "name" (else the document's file).
nlohmann::json summaryReply(const stageDocument &document, const nlohmann::json &params);
nlohmann::json completionReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding);
// The result's JSON text, written as it is made: a long stage has millions of tokens.
// Of the lines shown alone, it is the whole text's tokens on those lines.
std::string semanticTokensText(const stageDocument &document, positionEncoding encoding,
                               protocolLines shown = {0, SIZE_MAX});
nlohmann::json semanticTokensLegend();

// "frame 12 (0:00)" or "frames 12–15 (0:00)", as the author's page shows a wait.
std::string framesOfLine(const timedLine &row);
// "1 unit", "4 units".
std::string unitsOfLine(const timedLine &row);
// "lines 3 and 4 as one, its line 2": the editor's lines (from 1) of a game's line.
std::string editorLinesOfGame(const lineIndex &lines, std::size_t gameLine);
