// Parses random equation texts under an option profile and checks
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
    // The first byte chooses the profile and the export switches; the rest
    // is the text.
    if (size == 0)
        return 0;
    const int variant = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QList<ZrERunStyle> styles {{QFont(text.left(8), 11, QFont::Bold, true), QColor(Qt::red)},
        {QFont(QStringLiteral("Arial"), 9), QColor(Qt::black)}};
    {
        const int profile = variant % 7;
        ZrEOptions options(profile);
        options.DoubleCaps = variant / 7 % 5;
        options.DisplayVect = variant / 35 % 5;
        options.PermCombStyle = variant / 7 % 4;
        options.IntegralStyle = variant / 35 % 3;
        ZrEquationEngine engine;
        engine.setTextWithContext(text, {text}, styles, options);
        checkWellFormed(engine.toOMML(1.0), text, profile);
        int next = variant;
        assignRuns(engine.root, int(styles.size()), next, 0);
        checkWellFormed(engine.toOMML(1.5), text, profile);
    }
    return 0;
}
