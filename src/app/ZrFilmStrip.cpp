/*
 * Shows a row of graphic thumbnails between two scroll buttons. The pages are kept in the list
 * inside the ZrGraphicThumbnails child, which the strip's methods change directly and then
 * repaint. Button presses go straight to that child, while its selection and edit signals are
 * passed on as the strip's own, so users of the strip need not know the child.
 */
#include "ZrFilmStrip.h"

#include "ZrGraphicThumbnails.h"
#include "ZrImageUtilities.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerAppResources()
{
    // Explicit registration matters when the resources are linked from a static library, where the
    // linker may drop their automatic initialiser.
    Q_INIT_RESOURCE(ZrDraw5Resources);
}

namespace {
constexpr int iconSide = 25;
constexpr int buttonMaximumWidth = 30;
constexpr int buttonMaximumHeight = 16777215;

// The width is held between minimumWidth and 30: the left button passes 30 and is exactly 30 wide,
// while the right passes 20 and may be 20 to 30.
QPushButton *makeButton(QWidget *parent, const char *name, const char *icon, int minimumWidth)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setIcon(resourceIcon(QLatin1String(icon)));
    button->setIconSize(QSize(iconSide, iconSide));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    button->setMinimumSize(minimumWidth, 0);
    button->setMaximumSize(buttonMaximumWidth, buttonMaximumHeight);
    button->setBackgroundRole(QPalette::Base);
    button->setAutoFillBackground(true);
    // palette() gives a read-only reference, so a copy is changed and set back. White goes under
    // Base because that is the role chosen above for the automatic fill.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Base, QColor("white"));
    button->setPalette(palette);
    return button;
}
} // namespace

ZrFilmStrip::ZrFilmStrip(QWidget *parent) : QWidget(parent)
{
    // The static initialiser runs once per process, however many strips are made, and has to
    // precede makeButton(), which loads icons from the resources.
    static const bool registered = (registerAppResources(), true);
    Q_UNUSED(registered);

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrFilmStrip"));
    resize(507, 35);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    setMinimumSize(200, 16);
    setWindowTitle(tr("ZrFilmStrip"));
    setContextMenuPolicy(Qt::NoContextMenu);

    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(3);
    horizontalLayout->setContentsMargins(1, 1, 1, 1);
    left = makeButton(this, "left", ":/ZrFilmStrip/FilmStripLeft.png", 30);
    horizontalLayout->addWidget(left);
    thumbs = new ZrGraphicThumbnails(this);
    thumbs->setObjectName(QStringLiteral("thumbs"));
    thumbs->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(thumbs);
    right = makeButton(this, "right", ":/ZrFilmStrip/FilmStripRight.png", 20);
    horizontalLayout->addWidget(right);

    // Reacting to pressed rather than clicked scrolls as the button goes down, without waiting for
    // its release.
    connect(right, &QPushButton::pressed, thumbs, &ZrGraphicThumbnails::incStart);
    connect(left, &QPushButton::pressed, thumbs, &ZrGraphicThumbnails::decStart);
    connect(thumbs, &ZrGraphicThumbnails::selectionChanged, this, &ZrFilmStrip::changeSelection);
    connect(thumbs, &ZrGraphicThumbnails::editSelection, this, &ZrFilmStrip::editSelection);
}

void ZrFilmStrip::addGraphic(ZrGraphicBase *page)
{
    thumbs->graphics().append(page);
    thumbs->setOffset(0.0);
    // The index is taken after the append, so it is the new page's: with three pages now in the
    // list, 2 is selected.
    thumbs->setSelected(thumbs->graphics().size() - 1);
    thumbs->update();
}

void ZrFilmStrip::clear()
{
    thumbs->graphics().clear();
    thumbs->update();
}

void ZrFilmStrip::selectGraphic(ZrGraphicBase *page)
{
    // A null page leaves the current selection as it is.
    if (page)
        thumbs->selectGraphic(page);
}

void ZrFilmStrip::changeSelection(ZrGraphicBase *page)
{
    emit selectionChanged(page);
}

void ZrFilmStrip::editSelection(ZrGraphicBase *page)
{
    emit selectionEdited(page);
}

void ZrFilmStrip::update()
{
    QWidget::update();
    thumbs->update();
}
