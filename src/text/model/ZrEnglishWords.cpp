/*
 * Tells whether a word is in a fixed table of English words, as it stands or with one common
 * ending taken off. A call first turns away text of the wrong length or shape, then tries the
 * whole word, then the stems left by "ies", "es", "s" and "ly", and stops at the first hit. Each
 * try is a binary search over the UTF-8 bytes, so the table has to stay sorted in that byte order
 * when words are added. Nothing is kept between calls: the table is constant, and the strings a
 * call builds are its own.
 */
#include "ZrEnglishWords.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

/// UTF-8, sorted by their bytes. A word in lower case stands for itself and its
/// capitalised form; a capitalised one ("Al") for that form only, where
/// the lower-case word is a code.
const char *const words[] = {"Al", "Aligarh", "Arc", "Arg", "Au", "Aude", "Baliol", "Baluchi",
    "Bangka", "Batangas", "Baucis", "Belial", "Bellay", "Beng", "Bercy", "Bizerte", "Blackett",
    "Blackmun", "Bomarc", "Breslau", "Bromberg", "Bucky", "Byng", "Caltanissetta", "Canuck",
    "Ceuta", "Chalcis", "Cydnus", "Dapsang", "Darci", "Daudet", "Domett", "Dominus", "Dy", "Dyaus",
    "Eck", "Ede", "Edom", "Edomite", "Edythe", "Eph", "Ephialtes", "Epiph", "Eta", "Eth", "Ethiop",
    "Ethiopic", "Falange", "Falla", "Faunus", "Fayal", "Finlay", "Galata", "Galcha", "Galla",
    "Gangetic", "Gigantes", "Gytha", "Hanuka", "Hel", "Helges", "Helles", "Hsi", "Hy", "Int", "Io",
    "Jagath", "Jalal", "Ji", "Jiangxi", "Kalgan", "Kalmuck", "Kaluga", "Katanga", "Kiangsi",
    "Kisumu", "Knute", "Komi", "Ky", "Lalla", "Lapith", "Lely", "Lomax", "Lyautey", "Malaga",
    "Malang", "Margaux", "Maury", "Mysia", "Nalchik", "Nicis", "Nicky", "Niigata", "Niles",
    "Ninurta", "Nyx", "Oisin", "Pali", "Pallas", "Pau", "Pella", "Plata", "Polack", "Poyang",
    "Pythia", "Pyxis", "Romberg", "Rosita", "Ry", "Salta", "Sfax", "Si", "Sita", "Somnus", "Sophy",
    "Ssi", "Sta", "Ste", "Stephe", "Tal", "Tanguy", "Titanomachy", "Tophet", "Tyche", "Typha",
    "Uxmal", "Vick", "Wal", "Walhalla", "Wallachia", "Whyalla", "Xx", "Xxx", "Zika", "absalom",
    "acosta", "adelaide", "aetiology", "alcalde", "aldehyde", "alfalfa", "alga", "ali", "alioth",
    "alkalize", "alkanet", "allay", "alta", "angiology", "angiotensin", "archetypical", "argal",
    "argali", "argyles", "audio", "audiological", "audiology", "audiophiles", "auth", "aux",
    "axiology", "backlog", "bal", "balata", "balded", "balder", "baldpate", "baldy", "bali",
    "balkan", "balky", "ballad", "ballade", "ballata", "ballet", "balmy", "bang", "barclay",
    "basin", "basinal", "basinet", "bateau", "bateaux", "bathyal", "baubles", "bauxite", "bel",
    "belau", "belch", "belga", "belize", "bella", "bellamy", "bellatrix", "belles", "bengal",
    "bengali", "berg", "bi", "bialy", "biaxial", "bide", "bidentate", "bigamy", "bikes", "bimetal",
    "bimodal", "bimodality", "binomial", "bio", "biogas", "biologic", "biological", "biology",
    "biometry", "biophysical", "biophysicist", "biophysics", "biopic", "biopsy", "biorhythm",
    "biretta", "bisectrix", "bismuth", "bitchy", "bite", "bize", "bkg", "black", "bladder", "blade",
    "bladed", "blammo", "blanch", "blimey", "blintze", "blog", "bodega", "botanize", "botany",
    "bothy", "boxy", "boyla", "bps", "brachylogy", "bromal", "bromide", "bryophyte", "bucket",
    "buckles", "buxom", "bx", "cabs", "cabstand", "cachet", "cackles", "cal", "calder", "calgary",
    "cali", "caliche", "calicos", "caliph", "caliphate", "calix", "calla", "callao", "calx",
    "calycles", "calypso", "calyx", "canula", "canute", "capstan", "catalog", "cathepsin", "cathy",
    "cauchy", "caudal", "caudex", "causal", "causing", "cautery", "celiotomy", "cella", "cellaret",
    "cellarette", "celom", "celomata", "chalet", "chalky", "challah", "chammy", "charcoal",
    "checky", "chemmy", "chichi", "chick", "chide", "chiles", "chinchy", "chintzy", "chips",
    "chomps", "chromite", "chuckles", "chummy", "chyack", "chyles", "château", "châteaux", "ci",
    "cigaret", "cigarette", "ciscos", "citadel", "cite", "clack", "clade", "clammy", "clamps",
    "claret", "clary", "clasps", "claude", "claudio", "clay", "clayey", "climate", "climax", "clog",
    "cloggy", "clomps", "clxix", "clyde", "coaly", "coarctate", "cockles", "cocky", "codex", "com",
    "comate", "comedy", "comet", "comfy", "comical", "comity", "commode", "commodify", "commodity",
    "communal", "communalising", "communality", "communalize", "communalized", "commutate",
    "commutated", "commutation", "compilation", "compiles", "complaint", "comps", "comte", "coset",
    "cosplay", "costa", "coste", "cosy", "cpd", "cps", "crabs", "crackles", "craunch", "creepy",
    "crepey", "crepitate", "cricket", "crochet", "crocket", "crummy", "cry", "cryobiology",
    "cryology", "cryptanalysis", "cupulae", "cupules", "cutesy", "cutey", "cybele", "cycles",
    "cypsela", "czech", "czechia", "dabs", "dabster", "dachau", "dainty", "dalasi", "daleth",
    "daley", "dali", "dallas", "dally", "dang", "darcy", "darg", "dateset", "dauphin", "debauch",
    "debs", "decision", "deck", "deckles", "decrepitate", "decretal", "decrial", "decry", "dedal",
    "deepfakes", "del", "delay", "deletion", "deli", "delimitate", "delimitated", "delimited",
    "delimiter", "delint", "della", "delphi", "delphinus", "demythologize", "deng", "dentate",
    "detach", "detentes", "detested", "detester", "detribalize", "detrital", "dexter", "dextrin",
    "dey", "di", "dial", "dialogize", "dialysing", "dialysis", "dialyze", "dialyzed", "dialyzer",
    "diarchy", "dick", "dickey", "dicky", "dictate", "diet", "dietrich", "digamma", "digamy",
    "digested", "digester", "dikes", "dilettante", "dinette", "dint", "diode", "dioxide", "dioxin",
    "dips", "discretional", "disinter", "disrate", "disrepute", "dittany", "dix", "docket", "dom",
    "doxy", "dpi", "duchy", "ducky", "dummy", "dyarchy", "dykes", "dylan", "eau", "ecclesiology",
    "echinus", "eclogite", "edentate", "edges", "eel", "egesta", "egested", "eide", "ekes",
    "elapid", "elbe", "elnath", "emmet", "emmett", "emmy", "emu", "endplay", "engages", "ensiles",
    "eparchy", "epaulet", "epaulette", "ephesus", "epical", "epicalyx", "epidemiological",
    "epidemiology", "epigaeal", "epilog", "epiphysis", "epiphytal", "epiphyte", "episiotomy",
    "epitaxial", "epitaxy", "epithet", "epithetic", "epithetical", "epitomize", "epochal", "epoxy",
    "epsom", "epsomite", "epstein", "erepsin", "espial", "estela", "ethical", "ethicise",
    "ethicist", "ethiopia", "ethology", "ethyl", "etiologic", "etiological", "etiology", "eulogize",
    "eulogy", "eunuch", "eunuchize", "eurhythmy", "ex", "exalt", "exaltation", "exalted", "exarch",
    "exch", "exchange", "excise", "excision", "excreta", "excrete", "excretion", "excretory",
    "exercising", "exiles", "exited", "exobiology", "expiate", "expiry", "extant", "extensity",
    "extenuate", "extenuated", "externalize", "exude", "eyck", "faith", "faithless", "fakes",
    "falchion", "fallacy", "fallal", "falsie", "falsify", "falsity", "falter", "fang", "farci",
    "farcical", "farcy", "fath", "fathom", "fathomless", "faucal", "faucet", "faunal", "faux",
    "fax", "fay", "fayalite", "felix", "fella", "fellatio", "feu", "feudal", "feudality",
    "feudalize", "fiberglas", "fichte", "ficklest", "fickly", "fifes", "fila", "files", "filthy",
    "finalize", "fix", "fixate", "fixity", "fizeau", "fla", "flack", "flakes", "flaky", "flanch",
    "flatbed", "flatfeet", "flawy", "flax", "flay", "fleshy", "flimsily", "flimsy", "flinty",
    "flog", "flyte", "foetal", "foxy", "fps", "fth", "fuchsin", "gabs", "gages", "gaiety", "gal",
    "galangal", "galaxy", "galiot", "gallimaufry", "gametophyte", "gammy", "gang", "gangsta",
    "garget", "gargles", "gargoyles", "garpikes", "gasify", "gateau", "gateaux", "gauche", "gaucho",
    "gaudery", "gaudy", "gauges", "gauze", "gauzy", "gay", "gayety", "gaze", "gazelles", "gazette",
    "gel", "gi", "gide", "gigabyte", "gigapixel", "gila", "giles", "gimmal", "gimmick", "gimmicky",
    "gipsy", "gite", "glabella", "glaciological", "glaciology", "glacis", "gladden", "gladder",
    "glade", "gladiola", "gladys", "glairy", "glary", "glaxo", "glim", "glyph", "gnu", "gummy",
    "gyps", "gypsophila", "gypster", "gypsy", "gyral", "hackles", "hal", "halal", "haley", "halide",
    "halidom", "halifax", "halite", "hallah", "halophyte", "halted", "halter", "hammy", "hang",
    "haunch", "healthy", "helga", "heliolatries", "helix", "hellbox", "helps", "hesitate", "hi",
    "hick", "hickey", "hide", "hikes", "hila", "hilario", "hilary", "hint", "hips", "hipster",
    "hitachi", "hmm", "homages", "homepages", "homey", "homily", "hominy", "homolog", "homologize",
    "homology", "homy", "hyalite", "hyde", "hyetal", "hyetology", "hyla", "hypallages",
    "hyperphysical", "hyperplasia", "hypha", "hypsometer", "hypsometry", "ichthyology", "infarcted",
    "infix", "inflatables", "intangibles", "inti", "iodometry", "jabs", "jackal", "jacket", "jacky",
    "jadeite", "jammy", "jangly", "jataka", "jimmy", "kaka", "kali", "kaph", "kathy", "kayla", "ki",
    "kiang", "kick", "kicky", "kikes", "kiln", "kips", "kite", "kith", "klatch", "knuckles",
    "knuth", "kodaly", "kph", "kreplach", "kuomintang", "kyles", "label", "labs", "lack", "lackey",
    "lacrymal", "lactate", "lade", "ladles", "lady", "lafayette", "lakes", "landlady", "lang",
    "langmuir", "languet", "latchet", "latex", "lath", "lathi", "lathy", "lauded", "lauder",
    "launch", "launderette", "lax", "laxity", "lay", "layette", "layla", "length", "lengthily",
    "lengthy", "leu", "leucotomy", "li", "libel", "lichi", "lick", "lifestyles", "likes", "lila",
    "limitary", "limy", "linkages", "lint", "linty", "linux", "lipide", "lips", "lipsynch",
    "litany", "lite", "literal", "literalize", "lith", "litharge", "lithology", "lithomarge",
    "lithophyte", "lix", "locket", "logomachy", "logy", "loyal", "loyang", "lucky", "lunula", "lx",
    "lxi", "lxix", "lycra", "lyly", "lymph", "lymphangial", "lymphomata", "lynch", "lynette",
    "lynx", "lysin", "lysine", "lysis", "lytta", "mackles", "malachi", "malachite", "malady",
    "malaprop", "malay", "malemute", "mali", "mallet", "malnutrition", "malraux", "malta", "malted",
    "maltese", "maltha", "malty", "mammal", "mammet", "mammy", "mangily", "mangy", "manual", "marc",
    "marceau", "marci", "marcy", "marg", "margay", "marginal", "marginalize", "margret", "matey",
    "matrix", "maude", "maundy", "megapixel", "mel", "melchior", "melchizedek", "mercy", "metalize",
    "mi", "mich", "micheal", "michigan", "mick", "mickey", "micky", "microbiology", "microchips",
    "micrometry", "microphyte", "midges", "midpoint", "mikes", "milady", "miles", "millay", "mint",
    "mintaka", "minty", "minuet", "minute", "minuted", "minuter", "minutest", "miosis", "mislabel",
    "mislay", "misrules", "missiles", "mistakes", "mite", "mix", "mixology", "mixtec", "mize",
    "mkay", "modal", "modality", "mom", "mommy", "mothy", "mph", "muck", "mucky", "mucosity",
    "mudpack", "muesli", "mules", "mummy", "murphy", "musette", "musial", "musical", "mustachio",
    "mutate", "mutated", "my", "myall", "mycoses", "mycosis", "mylar", "myles", "myology", "myosin",
    "myrdal", "myrrh", "mystagogical", "mystagogy", "myth", "mythic", "mythical", "mythicise",
    "mythicism", "mythicist", "mythify", "mythological", "mythologising", "mythologize",
    "mythologized", "mythology", "myxoma", "myxomycete", "nabs", "narc", "narcissi", "narcoma",
    "naugahyde", "nautch", "nebs", "ni", "nicety", "nick", "nickles", "nictate", "nide", "ninety",
    "nips", "nisi", "nita", "nite", "nitpick", "nitride", "nitrify", "nitriles", "nix", "nom",
    "nomarch", "nomarchy", "nombles", "nominal", "nomology", "notate", "nth", "nudges", "nukes",
    "nutpick", "nyala", "nymph", "nymphal", "nymphet", "obeli", "obelize", "och", "ode", "odom",
    "ofay", "oi", "oka", "okapi", "okay", "ola", "oles", "ology", "onyx", "oology", "oomph",
    "ophiolatry", "ophiology", "ophite", "ophthalmology", "opiate", "ops", "orangy", "orioles",
    "ortega", "oryx", "osteophyte", "ostrich", "outages", "outride", "ox", "oxalic", "oxalis",
    "oxide", "oxycephaly", "pachisi", "packet", "painty", "pal", "palau", "palette", "paley",
    "palikar", "palladio", "pallet", "pallette", "palmette", "palmy", "palsy", "palter", "paludal",
    "paly", "pang", "parget", "pargetted", "pathognomy", "patrick", "paula", "paulette", "paunch",
    "paunchy", "pausing", "pecos", "pelite", "pelletal", "pelletize", "peltate", "peng", "percy",
    "perpetual", "petioles", "phalange", "phalangeal", "phial", "philogyny", "phlogopite",
    "phthisic", "phthisis", "phyla", "phylactery", "phyles", "physic", "physical", "physicality",
    "physicist", "physio", "physiological", "physiology", "pick", "pickax", "picket", "pickett",
    "pickles", "picky", "picrate", "picrite", "piet", "piety", "pika", "pikes", "piles", "pillages",
    "pinnules", "pint", "pintles", "pinups", "piosity", "pipette", "pips", "pistachio", "pita",
    "pitchy", "pitfall", "pith", "pithily", "pithless", "pithy", "pix", "pixel", "pixy", "pkg",
    "placet", "placket", "plagae", "plagal", "plages", "plaided", "plaint", "plaited", "planchet",
    "planchette", "planck", "planet", "planula", "plath", "platte", "platy", "platypi", "play",
    "playa", "playlet", "playtex", "pocket", "pocky", "poetize", "pointy", "pom", "pomade", "pommy",
    "pomology", "pompom", "potages", "ppd", "pretypify", "psalmody", "psalter", "psaltery", "psych",
    "psyche", "psychic", "psychical", "psycho", "psychobiology", "psychological", "psychologize",
    "psychology", "psychometric", "psychometry", "psychophysiological", "psychophysiology",
    "pteryla", "pyx", "pyxie", "qi", "qom", "quintal", "quintet", "racket", "rackety",
    "radiobiology", "radiology", "rally", "ralph", "rang", "rangy", "ratan", "raunchy", "rel",
    "relaunch", "rely", "replay", "resin", "resiny", "rhatany", "rhet", "rhythm", "rial", "rich",
    "richter", "rick", "rickets", "rickety", "rickey", "ricky", "ride", "ridges", "riga", "riles",
    "rio", "rioted", "rioter", "rips", "rita", "rite", "riyal", "rochet", "rocket", "rocky", "rom",
    "romps", "roomette", "roomy", "rootlet", "rosiny", "rotate", "roxy", "royal", "rps", "rte",
    "rubella", "rummy", "rx", "rydberg", "ryder", "sachet", "sacral", "saintdom", "sal", "salade",
    "salep", "saleslady", "salify", "sallet", "salome", "salpinx", "salsify", "saltant", "saltbox",
    "salted", "salter", "saltest", "salty", "salute", "sammy", "sang", "sarcoma", "sarcomata",
    "sasin", "satan", "satanical", "satay", "saucy", "saury", "sauted", "scaly", "sch", "schick",
    "schlep", "schlepps", "schmuck", "scr", "scraps", "scrips", "scrota", "scruples", "scyphi",
    "seldom", "septate", "sergio", "shalom", "shaula", "shmuck", "sick", "sickles", "side",
    "sideslips", "sidles", "sika", "simulacra", "singes", "sinology", "sinuate", "sioux", "sips",
    "site", "six", "sixth", "sixty", "size", "ska", "skate", "skated", "skater", "slack", "slakes",
    "slalom", "slangy", "slaty", "slay", "slim", "slimsy", "slimy", "slog", "smudges", "smutch",
    "smutchy", "snuck", "snuffbox", "socket", "sodalite", "sodomite", "sodomize", "sodomy", "som",
    "somali", "somalia", "somite", "soteriology", "sphinges", "sphinx", "spick", "spicy", "spider",
    "spidery", "spikes", "spiky", "spiles", "spillages", "spinal", "spindles", "spinet", "spinulae",
    "spinx", "spiny", "spiral", "spiry", "spite", "spited", "splay", "sri", "stables", "stack",
    "stackup", "stacte", "stacy", "stages", "stagy", "stakes", "stamps", "stan", "stanch",
    "stanchion", "standee", "stander", "standpoint", "stannum", "staph", "staples", "stardom",
    "stasis", "stay", "steady", "steep", "steeples", "stefan", "stela", "stelae", "steles",
    "stella", "stemma", "stemmata", "stench", "steps", "stomps", "striate", "strick", "strickles",
    "stridden", "stride", "strider", "strikes", "strindberg", "stripy", "styles", "styx", "suckles",
    "suety", "sycosis", "sykes", "syllogize", "sylph", "symmetrical", "symmetrising", "symmetrize",
    "symmetrized", "symmetry", "symphysis", "synch", "syncretising", "syncretize", "syncretized",
    "syntax", "synth", "synthetical", "synthetize", "synthetized", "syphilology", "tabs", "tach",
    "tachometry", "tachylyte", "tachymetry", "tachyphylaxis", "tack", "tacket", "tackles", "tacky",
    "tacos", "tadpoles", "tagalog", "taint", "taintless", "taka", "takes", "tali", "talion",
    "talky", "tallest", "tally", "talmud", "tammy", "tang", "tangibles", "tangy", "tanka",
    "tankages", "tantalite", "tantalize", "target", "tau", "tauromachy", "tauten", "tauter",
    "tautest", "tax", "tectrix", "tel", "telepathy", "teleplay", "telesales", "telnet", "tenuity",
    "teosinte", "tercet", "tergal", "testa", "testatrix", "testes", "tetanal", "tetanize", "tetany",
    "teth", "texted", "thalidomide", "thallophyte", "thick", "thicket", "thickset", "thraldom",
    "thy", "thymus", "ti", "tibetan", "tick", "ticket", "tickles", "ticktack", "tidal", "tide",
    "tideless", "tidy", "tikes", "tilapia", "tiles", "timmy", "tint", "tipi", "tips", "tipster",
    "tipsy", "titan", "titanate", "titanite", "titchy", "tokay", "tom", "tommy", "topsy", "trepang",
    "triarchy", "triaxial", "trichite", "trichology", "trichome", "trick", "trickles", "tricksy",
    "tricky", "trikes", "trilogy", "trinomial", "triode", "trioxide", "tromps", "tubercles",
    "tucket", "tummy", "twangy", "ty", "tycho", "tykes", "typal", "typical", "typicality", "typify",
    "ufa", "ullages", "unlade", "unlay", "unpick", "update", "ups", "upset", "upstages", "uptakes",
    "uralite", "urtexte", "ute", "utricles", "val", "valdez", "valet", "valhalla", "valletta",
    "valval", "vang", "vel", "velites", "velvety", "vi", "vial", "vichy", "vicky", "vidal", "vide",
    "videotex", "vidette", "vigesimal", "vila", "vilayet", "villages", "vintages", "viola",
    "violet", "visitant", "visitational", "vita", "vitalize", "vitrify", "vlasic", "vomited",
    "wacky", "walden", "wallaby", "wallah", "wallet", "wally", "walnut", "walter", "wang", "wausau",
    "waxy", "waylay", "wealthy", "webs", "welch", "welles", "whomps", "wichita", "wick", "wicket",
    "wide", "width", "wiles", "windex", "wintry", "witchy", "wite", "with", "withal", "withy",
    "wombles", "wyeth", "xix", "xxi", "xxix", "xxxi", "xxxii", "xxxiv", "xxxix", "xxxv",
    "xylography", "yalta", "yang", "yangtze", "yelps", "yep", "yet", "yeti", "yikes", "yips",
    "yucky", "yummy", "yvette", "zanuck", "zephyr", "zips", "zygophyte"};

/// No word of the table is longer.
constexpr int longestWord = 32;

} // namespace

// The steps build on each other: the shape checks come first, because the lookups below read the
// first character without testing for an empty string and change the case of that one character
// only. The endings are then tried on the word as given, one ending per attempt and not
// repeatedly, so a stem is looked up in the table but never stripped again. Case matters in the
// answer: "Edomites" is accepted through the entry "Edomite", while "edomites" is not, since the
// table holds that word only with its capital.
bool ZrEnglishWords::contains(const QString &word)
{
    // The size test has to stand first: it stops an empty word before at(0) is read. One-letter
    // words are refused here, so a lone variable is never reported as English. The upper limit
    // spares overlong input the scan and the searches; it applies to the word with its ending
    // still on, and the longest entries are far enough below 32 for an ending to fit. The first
    // character may be a letter of either case, which is why it is tested apart from the others.
    if (word.size() < 2 || word.size() > longestWord || !word.at(0).isLetter())
        return false;
    // Starts at 1 because only the first letter may be a capital. Digits, apostrophes, hyphens and
    // later capitals all end the call with false, so "LX" is refused although "lx" is an entry,
    // while "Lx" goes on. The test is Unicode's and not ASCII's, which lets the "â" of "château"
    // through. After this loop everything from the second character on is known to be lower case,
    // and the lookups rely on that when they fold the first letter alone.
    for (qsizetype i = 1; i < word.size(); ++i)
        if (!word.at(i).isLower())
            return false;
    // The exact lookup: it takes a spelling as it is, with no change of case and no ending
    // removed. It captures nothing, since the table has static storage, and it is the only place
    // that reads the table, so a change to how the words are stored or ordered needs a matching
    // change here.
    const auto listed = [](const QString &form) {
        // Kept in a named variable so that the bytes outlive the search below, which holds only a
        // bare pointer to them. The conversion has to be to UTF-8, the encoding of the table:
        // "château" is seven characters but eight bytes, and in another encoding its "â" would not
        // compare equal. The array also supplies the closing zero byte that strcmp needs to find
        // the end.
        const QByteArray key = form.toUtf8();
        // The search needs the table sorted by the very order the lambda uses; an entry out of
        // place may not be found, and may hide others, with no error shown. strcmp compares bytes
        // as unsigned values, so capitals come before small letters ("Zika" before "absalom") and
        // the first byte of "â" comes after every ASCII letter, which is why "château" stands
        // behind "chyles". The lambda cannot be dropped: the default comparison would order the
        // pointers by address and not the words by their text.
        return std::binary_search(std::begin(words), std::end(words), key.constData(),
            [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
    };
    // Adds the rule for capitals to the exact lookup. The whole word and every stem go through
    // here, so "Ladies" is treated like "ladies". The form must not be empty, because at(0) is
    // read; the callers keep to that, as the whole word has at least two characters and each stem
    // they build has at least three.
    const auto listedForm = [&](const QString &form) {
        // The spelling as given is tried first, which is how a capitalised entry such as "Al" is
        // found. Only a form that starts with a capital gets a second try in lower case: "Six" is
        // not listed, so "six" is looked up and found. The reverse is left out on purpose of the
        // table's rule: "al" does not match "Al", because the lower-case spelling may be a code.
        return listed(form) || (form.at(0).isUpper() && listed(form.at(0).toLower() + form.mid(1)));
    };
    // The whole word goes before any ending, so entries that themselves end in "s" or "ly", such
    // as "Pallas", "miles" or "rely", are found without being cut. For words of two or three
    // letters this is the only chance, since each of the tests below asks for at least four: "ox"
    // is accepted here or not at all.
    if (listedForm(word))
        return true;
    // A plural or an adverb of a listed word of three letters or more.
    const qsizetype n = word.size();
    // Puts back the "y" that the plural replaced: "galaxies" loses three letters, becomes "galaxy"
    // and is found. With five letters or more, the rebuilt form has at least three; without that
    // limit "ties" would become "ty", which is an entry. A miss does not end the call, because the
    // singular may end in "ie": "pyxies" gives "pyxy" here, which is not listed, and is found
    // later as "pyxie" when only the "s" is removed.
    if (n > 4 && word.endsWith(QLatin1String("ies"))
        && listedForm(word.chopped(3) + QLatin1Char('y')))
        return true;
    // For plurals that add a whole syllable: "taxes" leaves "tax" and "matrixes" leaves "matrix".
    // The limit keeps the stem at three letters or more, so "dies" is not cut down to the entry
    // "di". Words whose own last letter is "e" usually miss here and are left to the next test:
    // "tides" gives "tid", which is not listed.
    if (n > 4 && word.endsWith(QLatin1String("es")) && listedForm(word.chopped(2)))
        return true;
    // Takes off the "s" alone, which covers plain plurals ("rockets", "rocket") and those of words
    // in "e" ("tides", "tide"). The limit is one lower than for the other endings because one
    // letter is removed and not two: "moms" with four letters leaves "mom", whereas "his" with
    // three is not tried, although "hi" is an entry.
    if (n > 3 && word.endsWith(QLatin1Char('s')) && listedForm(word.chopped(1)))
        return true;
    // The last attempt, so its result is the answer for everything that got this far. "typically"
    // leaves "typical" and is accepted. The limit again keeps three letters in the stem: "oily"
    // has four, so it is not reduced to the entry "oi" and the call returns false. Adverbs that
    // change the stem's spelling are not rebuilt, as only the two letters are removed; such a word
    // needs an entry of its own.
    return n > 4 && word.endsWith(QLatin1String("ly")) && listedForm(word.chopped(2));
}
