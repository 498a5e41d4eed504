// Parses random equation texts under all seven option profiles and checks
// that their OMML is well-formed XML. Every token is given a rich-text run
// (some outside the run list) so the formatting spans are written too, with
// a font family taken from the input so that escaping is exercised.
#include "ZrEToken.h"
#include "ZrEquationEngine.h"

#include <QGuiApplication>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void assignRuns(ZrETokenList &list, int runCount, int &next, int depth)
{
    if (depth > 200)
        return;
    for (ZrEToken *token : list.tokens) {
        token->sourceRun = next++ % (runCount + 2) - 1;
        for (ZrETokenList &child : token->children)
            assignRuns(child, runCount, next, depth + 1);
    }
}

void checkWellFormed(const QString &omml, const QString &text, int profile)
{
    QXmlStreamReader reader(
        QStringLiteral("<root xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "math\">")
        + omml + QStringLiteral("</root>"));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        std::fprintf(stderr, "profile %d text \"%s\": %s\n%s\n", profile, text.toUtf8().constData(),
            reader.errorString().toUtf8().constData(), omml.toUtf8().constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const int variant = size > 0 ? data[0] : 0;
    const QList<ZrERunStyle> styles {{QFont(text.left(8), 11, QFont::Bold, true), QColor(Qt::red)},
        {QFont(QStringLiteral("Arial"), 9), QColor(Qt::black)}};
    for (int profile = 0; profile < 7; ++profile) {
        ZrEOptions options(profile);
        options.DoubleCaps = variant % 5;
        options.DisplayVect = variant / 5 % 5;
        options.PermCombStyle = variant / 25 % 4;
        options.IntegralStyle = variant / 100 % 3;
        ZrEquationEngine engine;
        engine.setTextWithContext(text, {text}, styles, options);
        checkWellFormed(engine.toOMML(1.0), text, profile);
        int next = variant;
        assignRuns(engine.root, int(styles.size()), next, 0);
        checkWellFormed(engine.toOMML(1.5), text, profile);
    }
    return 0;
}
