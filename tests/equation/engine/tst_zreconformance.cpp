/*
 * Types a corpus of equations into the equation engine and checks that what the engine exports is
 * accepted by the programs and parsers that read it. Setup reads the corpus once and stores the
 * LaTeX and StarMath exports in lists that share the corpus index. That index travels through the
 * outside programs, as a marker in the TeX log or as a file name, and leads each result back to
 * its equation. The MathML and OMML checks and the check of token kinds type each equation afresh
 * instead. The tests that need an outside program are skipped when it is not installed.
 */
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace {

/// Boolean options a corpus line may switch on after its profile number.
/// ZrEOptions' assignment keeps them from the target, so they are set on the
/// engine's own options as well.
struct OptionFlag
{
    const char *name;
    // A pointer to member lets one table row address the same field in two objects: the options
    // passed with the text and the engine's own.
    bool ZrEOptions::*field;
};
// A further corpus flag needs a row here. Its name must match the corpus spelling exactly, since
// the lookup is case-sensitive and an unknown flag rejects the corpus.
const OptionFlag optionFlags[] = {{"DegreeLetterO", &ZrEOptions::DegreeLetterO},
    {"MixedNumberSpacing", &ZrEOptions::MixedNumberSpacing}};

/// One equation of the corpus: a name for messages, the profile and
/// option flags it is typed with, and the text as typed.
struct Equation
{
    QString name;
    int profile = 0;
    QList<bool ZrEOptions::*> flags;
    QString text;

    // Only switches flags on and never clears them in the engine, so each equation needs a fresh
    // engine; in a reused one, a flag of an earlier equation would still be set. The flags are set
    // before setText so that they are in place when the text is taken in.
    void typeInto(ZrEquationEngine &engine) const
    {
        ZrEOptions options(profile);
        for (bool ZrEOptions::*flag : flags)
            options.*flag = engine.options.*flag = true;
        engine.setText(text, options);
    }
};

/// The corpus file: "name <TAB> profile [flags] <TAB> text" per line.
QList<Equation> readCorpus(QString &error)
{
    // On failure the list returned may already hold the equations before the bad line, so a caller
    // must look at the error text and not at whether the list is empty.
    QList<Equation> corpus;
    QFile file(qEnvironmentVariable("ZR_TEST_SOURCE_DIR")
        + QStringLiteral("/equation/engine/conformance/equations.txt"));
    // Text mode turns CRLF line ends into LF, so a corpus saved that way does not leave a carriage
    // return at the end of every equation.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read ") + file.fileName();
        return corpus;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Exactly three fields are required, so neither the name nor the equation text can contain
        // a tab. A line with too few fields does no harm before the size check, because value()
        // yields an empty string, toInt then fails and numeric stays false.
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QStringList settings = fields.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Equation equation;
        bool numeric = false;
        equation.profile = settings.value(0).toInt(&numeric);
        if (fields.size() != 3 || !numeric) {
            error = QStringLiteral("bad corpus line: ") + line;
            return corpus;
        }
        equation.name = fields[0];
        equation.text = fields[2];
        // The first setting was the profile number, the rest are flags: "2 DegreeLetterO" gives
        // profile 2 and one flag, while "2" alone gives an empty loop.
        for (const QString &flag : settings.mid(1)) {
            const auto known = std::find_if(std::begin(optionFlags), std::end(optionFlags),
                [&](const OptionFlag &option) { return flag == QLatin1String(option.name); });
            if (known == std::end(optionFlags)) {
                error = QStringLiteral("unknown option ") + flag;
                return corpus;
            }
            equation.flags.append(known->field);
        }
        corpus.append(equation);
    }
    return corpus;
}

/// The output of a program run in its own process group, killed whole when
/// it outlasts the timeout.
struct RunResult
{
    bool finished = false;
    // Stays -1, with finished false, when the program could not be started; output then carries
    // the reason from QProcess.
    int exitCode = -1;
    QString output;
};

RunResult runProgram(const QString &program, const QStringList &arguments,
    const QString &workingFolder, int timeoutMs)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    // Both output streams go into one buffer, so a failure message shows errors next to the normal
    // output around them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A program that asks for input gets end of file at once instead of waiting until the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child before the program is loaded and makes it the leader of a new group whose
    // id equals its process id. The kill below relies on this: the negated id addresses the whole
    // group, so helpers started by the program end with it.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    RunResult result;
    if (!process.waitForStarted(timeoutMs)) {
        result.output = process.errorString();
        return result;
    }
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        // Waits for the killed child to be collected and for the rest of its output, but for no
        // more than five seconds.
        process.waitForFinished(5000);
    }
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

// Returns void because QVERIFY2 leaves the enclosing function with a bare return. A short write
// counts as a failure just like a file that cannot be opened.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(path));
}

// The CRC-32 that zip archives use, taken a byte at a time through a table. Empty input gives 0,
// since the start value and the final inversion cancel out. For the single byte FF the table index
// is 0 and table[0] is 0, so the register becomes 00FFFFFF and the result is FF000000.
quint32 crc32Of(const QByteArray &bytes)
{
    // Built on the first call only. Entry n is the remainder of the byte n after eight shift
    // steps, low bit first, which is why the polynomial appears in its bit-reversed form.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

/// A zip archive of uncompressed entries, as an OpenDocument package needs
/// for its first entry ("mimetype") and allows for the others.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    // Archive collects a local header and the data for each entry, while directory collects the
    // matching central records. They grow side by side because the directory has to follow all the
    // entries.
    QByteArray archive;
    QByteArray directory;
    // Zip numbers are little-endian, so the low byte goes first: the signature 0x04034B50 comes
    // out as 50 4B 03 04, beginning with the letters PK.
    auto put16 = [](QByteArray &out, quint32 v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    auto put32 = [&](QByteArray &out, quint32 v) {
        put16(out, v & 0xFFFF);
        put16(out, v >> 16);
    };
    for (const auto &entry : entries) {
        const QByteArray &name = entry.first;
        const QByteArray &data = entry.second;
        // Must be taken before the local header is appended, as the central record points back to
        // where that header starts. The first entry has offset 0. If it is "mimetype" with the
        // 42-byte formula type, the second starts at 30 + 8 + 42 = 80.
        const quint32 offset = quint32(archive.size());
        const quint32 crc = crc32Of(data);
        // Writes the local or the central form of the header. Most fields are shared and stand in
        // the same order, so one body keeps the two records in agreement; the central form only
        // adds fields.
        auto header = [&](QByteArray &out, bool central) {
            put32(out, central ? 0x02014B50u : 0x04034B50u);
            if (central)
                put16(out, 20); // made by
            put16(out, 20); // version needed
            put16(out, 0); // flags
            put16(out, 0); // stored
            put16(out, 0); // time
            put16(out, 0x21); // date: 1980-01-01
            put32(out, crc);
            // Compressed and uncompressed size, equal because the data is stored as it is.
            put32(out, quint32(data.size()));
            put32(out, quint32(data.size()));
            put16(out, quint32(name.size()));
            put16(out, 0); // extra
            if (central) {
                put16(out, 0); // comment
                put16(out, 0); // disk
                put16(out, 0); // internal attributes
                put32(out, 0); // external attributes
                put32(out, offset);
            }
            out.append(name);
        };
        header(archive, false);
        archive.append(data);
        header(directory, true);
    }
    // Taken before the directory is appended, for the same reason as the entry offsets: the end
    // record must say where the directory begins.
    const quint32 directoryOffset = quint32(archive.size());
    archive.append(directory);
    put32(archive, 0x06054B50u);
    put16(archive, 0);
    put16(archive, 0);
    // Entries on this disk and entries in total, the same for a single-part archive. Both are
    // 16-bit fields, so the count must stay below 65536.
    put16(archive, quint32(entries.size()));
    put16(archive, quint32(entries.size()));
    put32(archive, quint32(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}

QByteArray xmlEscaped(const QString &text)
{
    // StarMath uses characters such as < and & as operators, which would break the XML around
    // them. The entities that toHtmlEscaped writes are all predefined in XML, so no declarations
    // are needed.
    return text.toHtmlEscaped().toUtf8();
}

/// A formula document whose only content is the StarMath text.
QByteArray formulaDocument(const QString &starMath)
{
    // Used both as the content of the "mimetype" entry and as the media type of the package root
    // in the manifest, so the two cannot differ.
    const QByteArray type = "application/vnd.oasis.opendocument.formula";
    const QByteArray manifest
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
          " manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\""
          " manifest:version=\"1.2\" manifest:media-type=\""
        + type
        + "\"/><manifest:file-entry manifest:full-path=\"content.xml\""
          " manifest:media-type=\"text/xml\"/></manifest:manifest>";
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><semantics>"
                               "<annotation encoding=\"StarMath 5.0\">"
        + xmlEscaped(starMath) + "</annotation></semantics></math>";
    return storedZip(
        {{"mimetype", type}, {"META-INF/manifest.xml", manifest}, {"content.xml", content}});
}

/// The characters that the ToUnicode maps of a PDF give its glyphs.
QSet<uint> pdfGlyphCharacters(const QByteArray &pdf)
{
    QSet<uint> characters;
    // Matches a glyph code followed by a target of exactly four hex digits: "<01> <00BF>" yields
    // 0xBF. Longer targets, such as a glyph standing for several characters, do not match.
    static const QRegularExpression mapping(QStringLiteral("<[0-9A-Fa-f]+>\\s*<([0-9A-Fa-f]{4})>"));
    qsizetype at = 0;
    // Walks the raw bytes from one "stream" keyword to the next without reading the PDF's object
    // structure. The keyword counts only when a line end follows it; otherwise the search goes on
    // just behind the word.
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        qsizetype start = at + 6;
        if (pdf.mid(start, 2) == "\r\n")
            start += 2;
        else if (pdf.mid(start, 1) == "\n")
            start += 1;
        else {
            at = start;
            continue;
        }
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // qUncompress reads a zlib stream behind a big-endian size hint.
        QByteArray packed("\x00\x01\x00\x00", 4);
        // The prefix 00 01 00 00 announces 65536 bytes; its length is given explicitly because the
        // literal contains null bytes. A stream that is not zlib data unpacks to an empty array,
        // so the test for "beginbfchar" passes over it.
        packed += pdf.mid(start, end - start);
        const QByteArray data = qUncompress(packed);
        if (data.contains("beginbfchar")) {
            auto it = mapping.globalMatch(QString::fromLatin1(data));
            while (it.hasNext())
                characters.insert(it.next().captured(1).toUInt(nullptr, 16));
        }
        // Steps over the nine letters of "endstream", whose last six would otherwise be found as
        // the start of another stream.
        at = end + 9;
    }
    return characters;
}

/// The number of token elements (mi, mn, mo, mtext, ms) in the presentation
/// part of a MathML document; 0 for an empty formula.
int mathTokenCount(const QByteArray &mathML, QString &error)
{
    static const QSet<QString> tokens = {QStringLiteral("mi"), QStringLiteral("mn"),
        QStringLiteral("mo"), QStringLiteral("mtext"), QStringLiteral("ms")};
    QXmlStreamReader reader(mathML);
    int count = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The annotation holds the source text and not rendered elements, so counting stops there.
        // Names are compared without their prefix, so "math:mi" counts the same as "mi".
        if (reader.name() == QLatin1String("annotation"))
            break;
        if (tokens.contains(reader.name().toString()))
            ++count;
    }
    // A syntax error also ends the loop above, so the count then covers only what came before it.
    // Without an error the caller's string is left untouched.
    if (reader.hasError())
        error = reader.errorString();
    return count;
}

// Returns an empty string when the text is well-formed. The exports are fragments without a root
// of their own, so the caller supplies an enclosing element that also declares the prefix they
// use; the reader reports an undeclared prefix as an error.
QString xmlError(const QString &open, const QString &fragment, const QString &close)
{
    QXmlStreamReader reader(open + fragment + close);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

// Descends into every child list of a token and adds to the set without clearing it, so repeated
// calls gather the kinds of several equations.
void collectKinds(const ZrETokenList &list, QSet<int> &kinds)
{
    for (const ZrEToken *token : list.tokens) {
        kinds.insert(token->kind);
        for (const ZrETokenList &child : token->children)
            collectKinds(child, kinds);
    }
}

// Generous enough for a machine ten times slower than a quiet one. Each
// office run spends most of its time starting, so the whole corpus goes
// through one run per format.
constexpr int latexTimeoutMs = 120000;
constexpr int officeTimeoutMs = 300000;

} // namespace

/// The exports of a corpus of typical equations opened in the programs that
/// read them: LaTeX compiled, StarMath rendered by an office formula editor,
/// MathML and OMML parsed as XML.
class TestZrEConformance : public QObject
{
    Q_OBJECT

    QList<Equation> corpus;
    // Entry i here and in starMath belongs to corpus[i]. The tests look names up by that index, so
    // the three lists must keep the same length and order.
    QList<QString> latex;
    QList<QString> starMath;

private slots:
    // Qt Test calls this before the other slots and runs none of them if it fails, so they can
    // rely on a filled corpus.
    void initTestCase()
    {
        QString error;
        corpus = readCorpus(error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!corpus.isEmpty());
        for (const Equation &equation : std::as_const(corpus)) {
            ZrEquationEngine engine;
            equation.typeInto(engine);
            latex.append(engine.toLaTeX());
            starMath.append(engine.toStarMath());
        }
    }

    // Guards the reach of the other tests: an export can only be checked for a kind that some
    // equation produces. The list is kept by hand, so a new kind that is exported has to be added
    // here along with a corpus line. Missing kinds are reported by their enum number.
    void corpusHasEveryWrittenKind()
    {
        // Every kind for which an export writes text, as the parser makes it.
        const int written[] = {TK_NONE, TK_NUMBER, TK_POWER, TK_FUNCTION, TK_INVFUNCTION, TK_SQRT,
            TK_ROOT, TK_BIGOP, TK_LISTSEP, TK_UNIT, TK_SYMBOL, TK_COMPARISON, TK_GREEK, TK_MODIFIER,
            TK_PLUS, TK_MINUS, TK_TIMES, TK_RAW, TK_TEXT, TK_SPACE, TK_LETTER, TK_SUBSCRIPT,
            TK_SEGMENT, TK_EQUALS, TK_VECTOR, TK_GROUP, TK_FRACTION, TK_STACK, TK_ARROWRIGHT,
            TK_ARROWLEFT, TK_ARROWBOTH, TK_GREATER, TK_LESS, TK_DEGREE, TK_MATRIX, TK_ARC, TK_DIV,
            TK_PERM, TK_COMB, TK_WHOLE, TK_CHECK, TK_SMALLFRACTION, TK_SPECIAL, TK_NUMBERSET,
            TK_MISC, TK_RATIO, TK_CIRCLED};
        QSet<int> kinds;
        for (const Equation &equation : std::as_const(corpus)) {
            ZrEquationEngine engine;
            equation.typeInto(engine);
            collectKinds(engine.root, kinds);
        }
        QStringList missing;
        for (int kind : written)
            if (!kinds.contains(kind))
                missing.append(QString::number(kind));
        QVERIFY2(missing.isEmpty(),
            qPrintable(
                QStringLiteral("kinds without an equation: ") + missing.join(QLatin1Char(' '))));
    }

    void latexCompiles()
    {
        const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
        if (pdflatex.isEmpty())
            QSKIP("pdflatex is missing: run scripts/setup.sh");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The tracinglostchars setting makes TeX log a "Missing character" line when a font lacks
        // a glyph. That is no TeX error, so without the line a lost character would pass unnoticed
        // by the scan below.
        QByteArray document = "\\documentclass{article}\n\\usepackage{amsmath}\n"
                              "\\usepackage{amssymb}\n\\tracinglostchars=2\n"
                              "\\begin{document}\n";
        // Each formula is preceded by a marker such as "zr-equation 7" in the log, so whatever TeX
        // reports up to the next marker belongs to equation 7.
        for (int i = 0; i < latex.size(); ++i)
            document += "\\typeout{zr-equation " + QByteArray::number(i) + "}\n\\["
                + latex[i].toUtf8() + "\\]\n";
        document += "\\typeout{zr-equation end}\n\\end{document}\n";
        writeFile(folder.filePath(QStringLiteral("corpus.tex")), document);
        // Batch mode does not stop to ask at an error, so a single run reaches the later equations
        // as well. Shell escape is off because the formulas need no outside commands.
        const RunResult run = runProgram(pdflatex,
            {QStringLiteral("-interaction=batchmode"), QStringLiteral("-no-shell-escape"),
                QStringLiteral("corpus.tex")},
            folder.path(), latexTimeoutMs);
        QVERIFY2(run.finished, "pdflatex did not finish in time");
        QFile logFile(folder.filePath(QStringLiteral("corpus.log")));
        // Without a log there is nothing to assign to equations, so the program's own output
        // becomes the message.
        QVERIFY2(logFile.open(QIODevice::ReadOnly), qPrintable(run.output));
        const QStringList log = QString::fromUtf8(logFile.readAll()).split(QLatin1Char('\n'));
        QStringList failures;
        // Covers errors logged before the first marker, for instance a missing package.
        QString current = QStringLiteral("preamble");
        for (const QString &line : log) {
            if (line.startsWith(QLatin1String("zr-equation "))) {
                // Skips the 12 characters of "zr-equation " to leave the index or the word "end".
                const QString index = line.mid(12).trimmed();
                current = index == QLatin1String("end") ? QStringLiteral("document end")
                                                        : corpus.value(index.toInt()).name
                        + QStringLiteral(": ") + latex.value(index.toInt());
            } else if ((line.startsWith(QLatin1String("! "))
                           || line.startsWith(QLatin1String("Missing character")))
                && !failures.value(failures.size() - 1).startsWith(current)) {
                // Only the first error of an equation: the rest follow from it.
                failures.append(current + QStringLiteral("\n    ") + line);
            }
        }
        for (const QString &failure : std::as_const(failures))
            qWarning().noquote() << failure;
        QVERIFY2(failures.isEmpty(), "see the warnings above");
        // Catches a run that failed without leaving a line the scan recognises.
        QVERIFY2(run.exitCode == 0 && QFile::exists(folder.filePath(QStringLiteral("corpus.pdf"))),
            qPrintable(run.output));
    }

    void starMathRenders()
    {
        const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty())
            QSKIP("soffice is missing: run scripts/setup.sh");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList documents;
        for (int i = 0; i < starMath.size(); ++i) {
            // The index padded to three digits, so equation 7 becomes "e007.odf". The converted
            // files keep the base name, which ties them back to the equation.
            const QString name = QStringLiteral("e%1.odf").arg(i, 3, 10, QLatin1Char('0'));
            writeFile(folder.filePath(name), formulaDocument(starMath[i]));
            documents.append(name);
        }
        // A profile of its own, so that no other office process is joined.
        const QString profile = QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString();
        QStringList failures;
        // The rendering as PDF shows the parse-error mark as a glyph of its
        // own; the conversion to MathML shows what the formula holds.
        for (const char *format : {"pdf", "mml"}) {
            // The document names are relative to the working folder, and each format has its own
            // output folder. The exit code is not consulted: a document that failed shows up below
            // as a missing output file.
            const RunResult run = runProgram(office,
                QStringList {profile, QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("--convert-to"), QString::fromLatin1(format),
                    QStringLiteral("--outdir"), folder.filePath(QString::fromLatin1(format))}
                    + documents,
                folder.path(), officeTimeoutMs);
            QVERIFY2(run.finished,
                qPrintable(QStringLiteral("soffice did not finish converting to %1 in time")
                               .arg(QString::fromLatin1(format))));
        }
        // The inverted question mark in Unicode.
        const uint errorMark = 0x00BF;
        for (int i = 0; i < starMath.size(); ++i) {
            // Cuts off ".odf", leaving for example "e007".
            const QString base = documents[i].chopped(4);
            const QString label = corpus[i].name + QStringLiteral(": ") + starMath[i];
            QFile pdf(folder.filePath(QStringLiteral("pdf/") + base + QStringLiteral(".pdf")));
            QFile mml(folder.filePath(QStringLiteral("mml/") + base + QStringLiteral(".mml")));
            // Both outputs are needed for the checks that follow, so one missing file is reported
            // once and the equation is left at that.
            if (!pdf.open(QIODevice::ReadOnly) || !mml.open(QIODevice::ReadOnly)) {
                failures.append(label + QStringLiteral("\n    not converted"));
                continue;
            }
            // The page also prints the formula's text; the mark counts only
            // when the text itself does not hold the character.
            if (pdfGlyphCharacters(pdf.readAll()).contains(errorMark)
                && !starMath[i].contains(QChar(errorMark)))
                failures.append(label + QStringLiteral("\n    shows the parse-error mark"));
            QString error;
            // No token element means that nothing of the formula was kept. The error text is empty
            // if the MathML was well-formed but held no tokens.
            if (mathTokenCount(mml.readAll(), error) == 0)
                failures.append(label + QStringLiteral("\n    renders empty ") + error);
        }
        for (const QString &failure : std::as_const(failures))
            qWarning().noquote() << failure;
        QVERIFY2(failures.isEmpty(), "see the warnings above");
    }

    // Needs no outside program, so it runs everywhere. It proves only that the markup is
    // well-formed and its prefixes are declared, not that it follows the MathML or OMML schema.
    void markupReadsBack()
    {
        QStringList failures;
        for (const Equation &equation : std::as_const(corpus)) {
            ZrEquationEngine engine;
            equation.typeInto(engine);
            const QString mathML = xmlError(
                QStringLiteral("<math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">"),
                engine.toMathML(), QStringLiteral("</math>"));
            const QString omml = xmlError(
                QStringLiteral("<root xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/"
                               "2006/math\">"),
                engine.toOMML(1.0), QStringLiteral("</root>"));
            // The two formats are judged separately, so one equation can add two failures.
            if (!mathML.isEmpty())
                failures.append(equation.name + QStringLiteral(" MathML: ") + mathML);
            if (!omml.isEmpty())
                failures.append(equation.name + QStringLiteral(" OMML: ") + omml);
        }
        // All failures are printed before the check, since QVERIFY2 ends the test with a single
        // message.
        for (const QString &failure : std::as_const(failures))
            qWarning().noquote() << failure;
        QVERIFY2(failures.isEmpty(), "see the warnings above");
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the generated moc
// code is included at the end, where the full class is known.
ZR_TEST_MAIN(TestZrEConformance)
#include "tst_zreconformance.moc"
