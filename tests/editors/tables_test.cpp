// tables_test.cpp: every editor's own table of the game's kinds, and the names it reads
// of the language server's token legend, held to the game's (vornak-check --facts):
// the VS Code grammar, its manifest's token types, Neovim's syntax, the Emacs mode and
// the author's page. A kind added to rules.h fails here, named, until each editor
// colours it by its class.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tools/languageServer/stageFacts.h"

namespace {

using json = nlohmann::json;
using kindTable = std::map<std::string, std::string>; // a type's name: its class

std::string sourceText(const std::string &path)
{
    std::ifstream in(std::string(VORNAK_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

kindTable gameKinds()
{
    kindTable kinds;
    const json facts = stageFacts();
    for (const json &kind : facts["spawnKinds"]) kinds[kind["name"]] = kind["class"];
    return kinds;
}

// Every pair of a regular expression's two groups in TEXT.
kindTable pairsIn(const std::string &text, const std::string &pattern)
{
    kindTable found;
    const std::regex pair(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator(); ++it)
        found[(*it)[1]] = (*it)[2];
    return found;
}

// The kinds that EDITOR gets wrong: missing, of another class, or not the game's.
void expectSameKinds(const kindTable &editor, const std::string &where)
{
    const kindTable game = gameKinds();
    for (const auto &[name, kindClass] : game) {
        auto found = editor.find(name);
        if (found == editor.end())
            ADD_FAILURE() << where << " does not know the kind " << name << " (" << kindClass
                          << "): it colours it as a drifter";
        else
            EXPECT_EQ(found->second, kindClass) << where << " colours " << name << " as another class";
    }
    for (const auto &[name, kindClass] : editor)
        EXPECT_EQ(game.count(name), 1u) << where << " colours " << name << " as " << kindClass
                                        << ", which is no kind of the game's";
}

// The section of TEXT from the line holding START to the next line holding END.
std::string between(const std::string &text, const std::string &start, const std::string &end)
{
    std::size_t from = text.find(start);
    EXPECT_NE(from, std::string::npos) << start;
    if (from == std::string::npos) return "";
    return text.substr(from, text.find(end, from + start.size()) - from);
}

TEST(EditorTables, TheVsCodeGrammarScopesEachKindByItsClass)
{
    const json grammar = json::parse(sourceText("editors/vscode/syntaxes/vornak-stage.tmLanguage.json"));
    const json &patterns = grammar["repository"]["spawn"]["patterns"];
    const std::regex kindBegin(R"(\^\(&\?\)\((\w+)\)\(\?=/\|\$\))");
    const std::set<std::string> classes = {"bullet", "fires", "drifts"};
    kindTable kinds;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        std::smatch begin;
        const std::string text = patterns[i].value("begin", "");
        if (!std::regex_match(text, begin, kindBegin)) {
            EXPECT_EQ(i + 1, patterns.size()) << "the drifters' pattern is not the last: " << text;
            continue;
        }
        std::string name = begin[1], lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(patterns[i].value("name", ""), "meta.spawn." + lower + ".vornak-stage") << name;
        // The type's scope: its class among its words, and the kind last.
        std::string scope = patterns[i]["beginCaptures"]["2"].value("name", "");
        EXPECT_TRUE(scope.ends_with("." + lower + ".vornak-stage")) << name << ": " << scope;
        for (const std::string &word : classes)
            if (scope.find("." + word + ".") != std::string::npos) kinds[name] = word;
    }
    expectSameKinds(kinds, "the VS Code grammar");
}

TEST(EditorTables, NeovimsSyntaxListsTheKinds)
{
    std::string table = between(sourceText("editors/neovim/syntax/vornak.vim"), "let s:kinds =", "\n");
    expectSameKinds(pairsIn(table, R"('(\w+)': '(\w+)')"), "Neovim's syntax/vornak.vim");
}

TEST(EditorTables, TheEmacsModeListsTheKindsAndAFaceForEachClass)
{
    const std::string mode = sourceText("editors/emacs/vornak-stage.el");
    std::string kinds = between(mode, "(defconst vornak-stage-kinds", "\"The game's");
    expectSameKinds(pairsIn(kinds, R"re(\("(\w+)" \. (\w+)\))re"), "the Emacs mode's vornak-stage-kinds");
    kindTable faces =
        pairsIn(between(mode, "(defconst vornak-stage-class-faces", "\"The face"), R"(\((\w+) \. ([\w-]+)\))");
    for (const auto &[name, kindClass] : gameKinds()) EXPECT_TRUE(faces.count(kindClass)) << name << ": " << kindClass;
    EXPECT_TRUE(faces.count("drifts"));
}

// The page takes the kinds from the server: its style needs a colour for each class.
TEST(EditorTables, TheAuthorsPageHasAColourForEveryClass)
{
    const std::string style = sourceText("web/author.css");
    for (const auto &[name, kindClass] : gameKinds())
        EXPECT_NE(style.find(".cm-stage-" + kindClass + " "), std::string::npos) << name << ": " << kindClass;
}

// The token types and modifiers that the page switches on by name, and those that
// VS Code's manifest declares (the protocol's own need no declaring), are the legend's.
TEST(EditorTables, TheLegendsNamesAreTheServers)
{
    const json legend = stageFacts()["semanticTokensLegend"];
    std::set<std::string> types(legend["tokenTypes"].begin(), legend["tokenTypes"].end());
    std::set<std::string> modifiers(legend["tokenModifiers"].begin(), legend["tokenModifiers"].end());
    const std::string colour = sourceText("web/author/colour.js");
    for (const auto &[name, ignored] : pairsIn(colour, R"(type === '(\w+)'())")) EXPECT_TRUE(types.count(name)) << name;
    for (const auto &[name, ignored] : pairsIn(colour, R"(tokenModifiers\.indexOf\('(\w+)'\)())"))
        EXPECT_TRUE(modifiers.count(name)) << name;

    // The protocol's predefined types and modifiers that the legend uses.
    const std::set<std::string> predefined = {"type", "number", "keyword", "comment"};
    const json contributed = json::parse(sourceText("editors/vscode/package.json"))["contributes"];
    std::set<std::string> declaredTypes, declaredModifiers, ownTypes;
    for (const json &one : contributed["semanticTokenTypes"]) declaredTypes.insert(one["id"]);
    for (const json &one : contributed["semanticTokenModifiers"]) declaredModifiers.insert(one["id"]);
    for (const std::string &type : types)
        if (!predefined.count(type)) ownTypes.insert(type);
    EXPECT_EQ(declaredTypes, ownTypes);
    EXPECT_EQ(declaredModifiers, modifiers);
}

} // namespace
