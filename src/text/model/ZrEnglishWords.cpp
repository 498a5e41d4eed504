#include "ZrEnglishWords.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

/// UTF-8, sorted by their bytes. A word in lower case stands for itself and its
/// capitalised form; a capitalised one ("Al") for that form only, where
/// the lower-case word is a code.
const char *const words[] = {"Al", "Arc", "Au", "Eta", "Int", "Io", "Si", "Xx", "Xxx", "absalom",
    "acosta", "adelaide", "aetiology", "alfalfa", "alga", "ali", "alioth", "allay", "allays",
    "alta", "archetypical", "argyles", "audio", "audiophiles", "backlog", "balded", "balder",
    "bali", "balkan", "balky", "ballad", "ballet", "balmy", "bang", "barclay", "basin", "baubles",
    "bauxite", "belau", "belch", "belize", "bella", "bellamy", "bellatrix", "belles", "bengal",
    "bengali", "berg", "bi", "bide", "bigamy", "bikes", "binomial", "biological", "biologically",
    "biology", "biophysicist", "biophysicists", "biophysics", "biopsy", "biorhythm", "biorhythms",
    "biretta", "bismuth", "bitchy", "bite", "bites", "black", "blacks", "bladder", "blade",
    "blammo", "blanch", "blintze", "blog", "bodega", "botany", "bromide", "bucket", "buckles",
    "buxom", "cabs", "cachet", "cackles", "cal", "calder", "calgary", "cali", "calicos", "caliph",
    "caliphate", "caliphates", "caliphs", "callao", "callas", "calypso", "calyx", "canute",
    "capstan", "catalog", "cathy", "cauchy", "caudal", "causal", "causing", "chalet", "chalets",
    "chalky", "chammy", "charcoal", "chichi", "chick", "chide", "chiles", "chintzy", "chips",
    "chomps", "chuckles", "chummy", "château", "châteaux", "ci", "cigaret", "cigarette",
    "cigarettes", "citadel", "cite", "cites", "clack", "clacks", "clammy", "clamps", "claret",
    "clasps", "claude", "claudio", "clay", "clayey", "climate", "climates", "climax", "clog",
    "clomps", "clxix", "clyde", "cockles", "cocky", "codex", "com", "comedy", "comet", "comets",
    "comfy", "comical", "comity", "commode", "commodes", "commodity", "communal", "communally",
    "commutation", "compilation", "compiles", "complaint", "comte", "cosplay", "cosy", "crabs",
    "crackles", "creepy", "cricket", "crochet", "crummy", "cry", "cutesy", "cybele", "cycles",
    "czech", "czechia", "czechs", "dabs", "dachau", "dainty", "daley", "dali", "dallas", "dally",
    "darcy", "dauphin", "debauch", "debs", "decision", "deck", "deckles", "decry", "deepfakes",
    "del", "delay", "delays", "deletion", "deli", "delimited", "delimiter", "delint", "della",
    "delphi", "delphinus", "deng", "detach", "detaches", "detentes", "detested", "di", "dial",
    "dialysis", "dick", "dickey", "dicky", "dictate", "dictates", "diet", "dietrich", "digested",
    "dikes", "dilettante", "dilettantes", "dinette", "dinettes", "dint", "diode", "dioxide",
    "dioxin", "dips", "disinter", "disrepute", "dix", "docket", "dpi", "duchy", "dummy", "dykes",
    "dylan", "edges", "eel", "ekes", "elbe", "elnath", "emmett", "emmy", "emu", "engages",
    "epaulet", "epaulette", "epaulettes", "ephesus", "epidemiology", "epilog", "epilogs", "epithet",
    "epithets", "epitomize", "epochal", "epoxy", "epsom", "epstein", "estela", "ethical",
    "ethiopia", "etiologies", "etiology", "eulogize", "eulogy", "eunuch", "ex", "exalt",
    "exaltation", "exalted", "exchange", "exchanges", "excise", "excises", "excision", "excreta",
    "excrete", "excretes", "excretion", "excretions", "excretory", "exercising", "exiles", "exited",
    "expiate", "expiates", "expiry", "extant", "extenuate", "extenuated", "extenuates", "exude",
    "eyck", "faith", "faithless", "fakes", "fallacy", "falsify", "falsity", "falter", "fang",
    "farcical", "fathom", "fathomless", "fathoms", "faucet", "fax", "felix", "fellatio", "feudal",
    "fiberglas", "fichte", "ficklest", "fifes", "files", "filthy", "finalize", "fix", "fixate",
    "fixates", "fixity", "fizeau", "fla", "flack", "flacks", "flakes", "flaky", "flatbed",
    "flatfeet", "flax", "flay", "flays", "fleshy", "flimsily", "flimsy", "flinty", "flog", "foetal",
    "foxy", "gabs", "gages", "gaiety", "gal", "galaxy", "gang", "gangly", "gargles", "gargoyles",
    "gauche", "gaucho", "gaudy", "gauges", "gauze", "gauzy", "gay", "gayety", "gayly", "gaze",
    "gazelles", "gazette", "gazettes", "gel", "gide", "gigabyte", "gigabytes", "gigapixel",
    "gigapixels", "gila", "giles", "gimmick", "gimmicky", "gipsy", "gladden", "gladder", "glade",
    "gladiola", "gladiolas", "gladys", "glaxo", "glyph", "gnu", "gummy", "gyps", "gypsy", "hackles",
    "hal", "haley", "halifax", "halted", "halter", "hang", "haunch", "healthy", "helga", "helix",
    "helps", "hesitate", "hesitates", "hi", "hick", "hickey", "hide", "hikes", "hilario", "hilary",
    "hint", "hips", "hitachi", "homages", "homepages", "homey", "homily", "hominy", "homy", "hyde",
    "infix", "inflatables", "intangibles", "jabs", "jackal", "jacket", "jacky", "jataka", "jimmy",
    "kali", "kathy", "kayla", "kick", "kicky", "kiln", "kite", "kites", "kith", "knuckles", "knuth",
    "knuths", "kodaly", "kuomintang", "label", "labs", "lack", "lackey", "lactate", "lactates",
    "lade", "ladles", "lady", "lafayette", "lakes", "landlady", "lang", "langmuir", "latex", "lath",
    "lauded", "lauder", "launch", "lax", "laxity", "laxly", "lay", "layette", "layettes", "layla",
    "length", "lengthily", "lengthy", "li", "libel", "lick", "lifestyles", "likes", "lila", "limy",
    "linkages", "lint", "linux", "lips", "litany", "lite", "literal", "lix", "locket", "loyal",
    "loyang", "lucky", "lxi", "lxix", "lycra", "lyly", "lymph", "lymphomata", "lynch", "lynette",
    "lynx", "malachi", "malady", "malaprop", "malay", "mali", "mallet", "malnutrition", "malraux",
    "malta", "malted", "maltese", "mammal", "mangy", "manual", "marc", "marceau", "marci", "marcy",
    "marginal", "margret", "matrix", "maude", "megapixel", "mel", "melchior", "melchizedek",
    "mercy", "mi", "mich", "micheal", "michigan", "mick", "mickey", "micky", "microbiology",
    "microchips", "midges", "midpoint", "mikes", "miles", "millay", "mint", "mintaka", "minty",
    "minuet", "minuets", "minute", "minuted", "minutely", "minuter", "minutes", "minutest",
    "mislay", "misrules", "missiles", "mistakes", "mite", "mites", "mix", "mixtec", "mkay", "modal",
    "mom", "mommy", "mph", "muck", "mucky", "muesli", "mules", "mummy", "musial", "musical",
    "mutate", "mutated", "mutates", "my", "mylar", "myles", "myrdal", "myrrh", "myth", "mythic",
    "mythical", "mythological", "mythology", "myths", "nabs", "narc", "narcissi", "naugahyde", "ni",
    "nicety", "nick", "nickles", "ninety", "nips", "nita", "nite", "nites", "nitpick", "nix",
    "nominal", "nth", "nudges", "nukes", "nymph", "ode", "odom", "okay", "okays", "ola", "onyx",
    "ophthalmology", "opiate", "opiates", "ops", "orioles", "ortega", "ostrich", "outages", "ox",
    "oxide", "packet", "pal", "palau", "palette", "palettes", "paley", "palladio", "pallet",
    "palmy", "palsies", "palsy", "pang", "patrick", "paula", "paulette", "paunch", "paunchy",
    "pausing", "pecos", "percy", "perpetual", "petioles", "phalanges", "phial", "phyla", "physic",
    "physical", "physically", "physicist", "physiological", "physiology", "pick", "pickax",
    "picket", "pickets", "pickett", "pickles", "picky", "piety", "pikes", "piles", "pillages",
    "pint", "pinups", "pips", "pistachio", "pita", "pitfall", "pith", "pithily", "pithy", "pixel",
    "pixy", "pkg", "placket", "plackets", "plaint", "plaints", "plaited", "planck", "planet",
    "plath", "platte", "platypi", "play", "plays", "playtex", "pocket", "pointy", "pomade",
    "pompom", "psych", "psyche", "psyches", "psychic", "psychical", "psychically", "psycho",
    "psychological", "psychology", "psychs", "pyx", "qom", "quintet", "racket", "radiology",
    "rally", "ralph", "rang", "rangy", "raunchy", "rely", "replay", "resin", "rhythm", "rich",
    "richly", "richter", "rick", "rickets", "rickety", "rickey", "ricky", "ride", "ridges", "riga",
    "riles", "rio", "rioted", "rioter", "rips", "rita", "rite", "rites", "rocket", "rocky", "romps",
    "roomy", "rotate", "rotates", "roxy", "royal", "rps", "rte", "rubella", "rummy", "rx",
    "rydberg", "ryder", "sachet", "sal", "sally", "salome", "salted", "salter", "saltest", "salty",
    "salute", "salutes", "sammy", "sang", "sarcoma", "sarcomata", "satan", "satay", "saucy",
    "sauted", "scaly", "schick", "schlep", "schlepps", "schmuck", "schmucks", "scraps", "scrips",
    "scrota", "scruples", "seldom", "sergio", "shaula", "sick", "sickles", "sickly", "side",
    "sidles", "singes", "sioux", "sips", "site", "sites", "six", "sixth", "sixths", "sixty", "size",
    "skate", "skated", "skater", "skates", "slack", "slackly", "slacks", "slakes", "slalom",
    "slangy", "slay", "slays", "slim", "slimy", "slog", "smudges", "snuck", "snuffbox", "socket",
    "sodomite", "sodomites", "sodomy", "somali", "somalia", "somalis", "sphinges", "sphinx",
    "spicy", "spider", "spidery", "spikes", "spiky", "spillages", "spinal", "spindles", "spinet",
    "spinx", "spiny", "spiral", "spite", "spited", "spites", "splay", "stables", "stack", "stacks",
    "stacy", "stages", "stakes", "stamps", "stan", "stanch", "stanches", "stanchion", "standpoint",
    "staph", "staples", "stardom", "stay", "stays", "steady", "steep", "steeples", "steeply",
    "steeps", "stefan", "stella", "stench", "steps", "stomps", "stridden", "stride", "strikes",
    "strindberg", "styles", "styx", "suckles", "sykes", "sylph", "symmetrical", "symmetry", "synch",
    "syntax", "synthetize", "synthetized", "tabs", "tack", "tackles", "tacky", "tacos", "tadpoles",
    "tagalog", "taint", "takes", "tallest", "tally", "talmud", "tammy", "tang", "tangibles",
    "tangy", "tantalize", "target", "targets", "tauter", "tautest", "tax", "tel", "telepathy",
    "telnet", "testes", "texted", "thick", "thicket", "thickets", "thickly", "thickset", "thraldom",
    "thy", "thymus", "ti", "tibetan", "tick", "ticket", "tickets", "tickles", "tidal", "tide",
    "tidy", "tikes", "tiles", "timmy", "tint", "tipi", "tips", "tipster", "tipsy", "titan", "tokay",
    "tom", "tommy", "topsy", "trick", "trickles", "tricky", "trikes", "trilogy", "tromps",
    "tubercles", "tummy", "ty", "tycho", "tykes", "typical", "typically", "typify", "ufa", "unpick",
    "update", "updates", "ups", "upset", "upsets", "upstages", "uptakes", "ute", "val", "valdez",
    "valet", "valets", "valhalla", "valletta", "vang", "velvety", "vi", "vial", "vichy", "vicky",
    "vidal", "videotex", "vila", "villages", "vintages", "viola", "violas", "violet", "vitalize",
    "vlasic", "vomited", "wacky", "walden", "wallaby", "wallet", "walnut", "walter", "wang",
    "wausau", "waxy", "waylay", "wealthy", "webs", "welch", "welles", "wichita", "wick", "wicket",
    "wickets", "wide", "widely", "width", "wiles", "windex", "wintry", "with", "withal", "wombles",
    "wyeth", "xix", "xxi", "xxix", "xxxi", "xxxii", "xxxiv", "xxxix", "xxxv", "yalta", "yang",
    "yangtze", "yelps", "yep", "yet", "yeti", "yips", "yucky", "yummy", "yvette", "zanuck",
    "zephyr", "zips"};

/// No word of the table is longer.
constexpr int longestWord = 32;

} // namespace

bool ZrEnglishWords::contains(const QString &word)
{
    if (word.size() < 2 || word.size() > longestWord || !word.at(0).isLetter())
        return false;
    for (qsizetype i = 1; i < word.size(); ++i)
        if (!word.at(i).isLower())
            return false;
    const auto listed = [](const QByteArray &key) {
        return std::binary_search(std::begin(words), std::end(words), key.constData(),
            [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
    };
    if (listed(word.toUtf8()))
        return true;
    return word.at(0).isUpper() && listed((word.at(0).toLower() + word.mid(1)).toUtf8());
}
