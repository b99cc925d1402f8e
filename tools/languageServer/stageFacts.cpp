// stageFacts.cpp: the kinds and the legend as the editors' tables read them.
#include "stageFacts.h"

#include "stageFeatures.h"

const char *spawnClassName(spawnClass of)
{
    switch (of) {
    case spawnClass::bullet:
        return "bullet";
    case spawnClass::fires:
        return "fires";
    // Every class other than bullet and fires is named "drifts".
    default:
        return "drifts";
    }
}

nlohmann::json spawnKindsFacts()
{
    nlohmann::json kinds = nlohmann::json::array();
    // There is one entry for each kind, in the order of spawnKinds, and the editors' tables are
    // held to that order.
    for (const spawnKind &kind : spawnKinds)
        kinds.push_back({{"name", std::string(kind.name)}, {"class", spawnClassName(classOfKind(kind))}});
    return kinds;
}

nlohmann::json stageFacts()
{
    return {{"spawnKinds", spawnKindsFacts()}, {"semanticTokensLegend", semanticTokensLegend()}};
}
