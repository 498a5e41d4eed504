#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

/// One entry of the converter's flat HTML list.
struct CRTFHtmlItem
{
    enum Kind : qint32 {
        OpenTag = 0,
        CloseTag = 1,
        Text = 2,
        /// Made by a control word that the converter does not handle; never
        /// stored.
        Unfilled = 3,
    };
    qint32 kind = Unfilled;
    /// The tag name or the text.
    QString text;
    /// Attribute name to value; values carry their double quotes.
    QMap<QString, QString> attributes;
};

/// Converts the subset of RTF that labels and text boxes of older documents
/// use (header and code page, font and colour tables, paragraphs, bold,
/// italic, underline, alignment, font, size, colour, hexadecimal escapes) to
/// HTML that the rich-text document reads. The RTF is first parsed into a
/// tree of groups; the document group's own content then becomes a flat
/// list of HTML items.
class CRTF_HTMLConverter : public QObject
{
    Q_OBJECT

public:
    /// The value of one group.
    struct CRTFNodeA
    {
        /// The group's first control word without its backslash.
        QString name;
        /// The whole group text, braces included.
        QString source;
        /// The text at the group's own level, without its braces and nested groups.
        QString content;
        /// The text without its braces and control words; nested groups stay.
        QString plainText;
    };

    /// One group and its nested groups.
    struct NodeData
    {
        CRTFNodeA value;
        std::vector<std::unique_ptr<NodeData>> children;
        NodeData *parent = nullptr;
    };

    /// The group tree: a root that owns every group.
    class Tree
    {
    public:
        Tree() : root(std::make_unique<NodeData>()) { }
        /// Adds a group under parent (under the root when null).
        NodeData *addChild(NodeData *parent, const CRTFNodeA &value);
        NodeData *rootNode() const { return root.get(); }
        static NodeData *child(const NodeData *node, int index);

    private:
        std::unique_ptr<NodeData> root;
    };

    /// Groups nested deeper are dropped like groups without a control word.
    static constexpr int maxGroupDepth = 256;

    explicit CRTF_HTMLConverter(QObject *parent = nullptr);
    ~CRTF_HTMLConverter() override;

    /// The HTML of the last conversion; empty when the input was not RTF.
    QString html() const { return output; }
    void convert();
    /// Code page "1252", colour "#000000", "Times New Roman", size "12";
    /// empty font and colour tables and item list.
    void reset();

    QString input;
    QString output;
    QString title;
    QString codePage;
    std::unique_ptr<Tree> tree;
    QString currentFontSize;
    QString currentFontFamily;
    QString currentColour;
    QMap<QString, QString> fontTable;
    QList<QColor> colourTable;
    QList<CRTFHtmlItem> items;

private:
    NodeData *parseGroup(const QString &text, NodeData *parent, int depth);
    void readHeader(const NodeData &document);
    void convertContent(const QString &content);
    void handleControlWord(const QString &word);
    void closeOpenParagraph();
    void closePreviousFont();
    void setAlignment(const QString &alignment);
    QString writeItems() const;
    QString htmlHeader() const;
    static QString htmlFooter();
};

/// Converts rtf with the converter (read its html()); returns rtf unchanged.
QString rtfToHtml(const QString &rtf, CRTF_HTMLConverter &converter);
