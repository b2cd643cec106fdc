// The classic style: when it replaces Qt's choice, and that its fast frames paint exactly the
// pixels Qt's own drawing paints (each frame function against its Qt counterpart, and whole
// controls in the wrapped style against the plain classic style).
#include "ui/toolkit/ClassicStyle.h"
#include "ui/toolkit/ShadedFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <qdrawutil.h>

namespace zq::ui {
namespace {

// Each row gives the style Qt picked, whether the user named a style, and the expected
// replacement. Only "fusion" (either letter case) chosen without a user choice maps to "windows".
// An empty result means Qt's choice stands, even when the pick is already "windows".
TEST(ClassicStyleTest, ReplacesOnlyQtsGenericStyleAndOnlyWhenTheUserNamedNone) {
    const struct {
        const char* chosen;
        bool userNamed;
        const char* expected;
    } cases[] = {{"fusion", false, "windows"}, {"Fusion", false, "windows"}, {"fusion", true, ""},
                 {"breeze", false, ""},        {"windows", false, ""},       {"", false, ""}};
    for (const auto& c : cases) {
        // The trace labels any failure with the chosen style name, so the failing row can be
        // found.
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(classicStyleInsteadOf(QString::fromLatin1(c.chosen), c.userNamed),
                  QString::fromLatin1(c.expected));
    }
}

// Every colour the frames use is different, so a pixel in the wrong colour shows.
QPalette distinctPalette() {
    QPalette palette;
    // Every role gets its own colour, so a frame that draws one shade where Qt draws another shows
    // up as a wrong pixel.
    palette.setColor(QPalette::Light, QColor(250, 240, 230));
    palette.setColor(QPalette::Midlight, QColor(200, 210, 220));
    palette.setColor(QPalette::Button, QColor(180, 170, 160));
    palette.setColor(QPalette::Mid, QColor(150, 140, 130));
    palette.setColor(QPalette::Dark, QColor(120, 110, 100));
    palette.setColor(QPalette::Shadow, QColor(20, 30, 40));
    // Window and Base are set too, so a frame that paints with one of them instead of a shading
    // role is also caught.
    palette.setColor(QPalette::Window, QColor(90, 200, 90));
    palette.setColor(QPalette::Base, QColor(255, 255, 200));
    return palette;
}

using Draw = std::function<void(QPainter&)>;

QImage paint(const QTransform& transform, const Draw& draw) {
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    // Magenta is not in the palette, so a pixel that one drawing paints and the other leaves
    // untouched makes the images compare unequal.
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    // The transform is set before drawing, so both drawings go through the same translation or
    // fractional scale, where line rounding could differ.
    painter.setTransform(transform);
    draw(painter);
    return image;
}

// Every rect, down to 2x2 and 1x1, is drawn under every transform, raised and sunken, with no
// fill, a solid fill and a patterned fill. The panel and button frames must match qDrawWinPanel
// and qDrawWinButton pixel for pixel.
TEST(ShadedFramesTest, PaintTheSamePixelsAsQtsFrameDrawing) {
    const QPalette palette = distinctPalette();
    const QBrush solid(QColor(10, 100, 200));
    const QBrush stippled(QColor(250, 240, 230), Qt::Dense4Pattern);
    // nullptr means no fill and is passed unchanged to both functions.
    const QBrush* fills[] = {nullptr, &solid, &stippled};
    const QRect rects[] = {{0, 0, 5, 5}, {3, 2, 40, 12}, {1, 1, 6, 30},
                           {0, 0, 2, 2}, {0, 0, 4, 9},   {2, 3, 1, 1}};
    const QTransform transforms[] = {QTransform(), QTransform::fromTranslate(3, 4),
                                     QTransform::fromScale(1.5, 1.5)};
    for (const QTransform& transform : transforms)
        for (const QRect& r : rects) {
            // m11 is the horizontal scale: 1 for the identity and the translation, 1.5 for the
            // scaled case.
            SCOPED_TRACE(testing::Message() << "rect " << r.x() << "," << r.y() << " " << r.width()
                                            << "x" << r.height() << ", scale " << transform.m11());
            for (const bool sunken : {false, true})
                for (const QBrush* fill : fills) {
                    SCOPED_TRACE(testing::Message() << "sunken " << sunken << ", fill "
                                                    << (fill ? fill->style() : Qt::NoBrush));
                    EXPECT_EQ(
                        paint(transform,
                              [&](QPainter& p) { drawWinPanel(&p, r, palette, sunken, fill); }),
                        paint(transform,
                              [&](QPainter& p) { qDrawWinPanel(&p, r, palette, sunken, fill); }))
                        << "panel";
                    EXPECT_EQ(
                        paint(transform,
                              [&](QPainter& p) { drawWinButton(&p, r, palette, sunken, fill); }),
                        paint(transform,
                              [&](QPainter& p) { qDrawWinButton(&p, r, palette, sunken, fill); }))
                        << "button";
                }
            // The etched rect is compared with a sunken qDrawShadeRect of line width 1 and
            // mid-line width 0. It takes no sunken flag or fill, so it sits outside the inner
            // loops.
            EXPECT_EQ(
                paint(transform, [&](QPainter& p) { drawEtchedRect(&p, r, palette); }),
                paint(transform, [&](QPainter& p) { qDrawShadeRect(&p, r, palette, true, 1, 0); }))
                << "etched";
        }
}

// A control made and set up afresh for each style, so that no state carries over.
struct ControlCase {
    const char* name;
    // The function returns a new widget each time, and grabIn takes ownership of it.
    std::function<QWidget*()> make;
};

QImage grabIn(QStyle* style, const ControlCase& c) {
    // The unique_ptr deletes the widget after the grab, so the next style gets a fresh one.
    std::unique_ptr<QWidget> widget(c.make());
    // Style and palette are set before grab(), which renders the widget without it being shown.
    widget->setStyle(style);
    widget->setPalette(distinctPalette());
    return widget->grab().toImage();
}

// The widget is resized and the same pointer returned, so each lambda can build, size and set up
// its control in one expression.
template <typename W> W* sized(W* widget, int w, int h) {
    widget->resize(w, h);
    return widget;
}

TEST(ClassicStyleTest, PaintsEveryControlAsThePlainClassicStyleDoes) {
    // Two separate factory instances are made, so the plain and wrapped styles share no style
    // object.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("windows")));
    // ASSERT stops the test here if this Qt build lacks the Windows style, since nothing below can
    // run without it.
    ASSERT_NE(plain, nullptr) << "Qt's classic Windows style is missing";
    ClassicStyle wrapped(QStyleFactory::create(QStringLiteral("windows")));
    // The cases cover enabled, disabled, read-only, pressed, default, checked and editable states,
    // where a style's drawing paths differ.
    const ControlCase cases[] = {
        {"field", [] { return sized(new QLineEdit(QStringLiteral("123")), 60, 20); }},
        {"disabled field",
         [] {
             auto* e = sized(new QLineEdit(QStringLiteral("45")), 60, 20);
             e->setEnabled(false);
             return e;
         }},
        {"read-only field",
         [] {
             auto* e = sized(new QLineEdit(QStringLiteral("6")), 30, 20);
             e->setReadOnly(true);
             return e;
         }},
        {"button", [] { return sized(new QPushButton(QStringLiteral("OK")), 80, 24); }},
        {"default button held down",
         [] {
             auto* b = sized(new QPushButton(QStringLiteral("OK")), 80, 24);
             b->setDefault(true);
             // The button is both default and pressed, so the default frame is compared in its
             // sunken state.
             b->setDown(true);
             return b;
         }},
        {"button held down",
         [] {
             auto* b = sized(new QPushButton(QStringLiteral("Save")), 80, 24);
             b->setDown(true);
             return b;
         }},
        {"toggled button",
         [] {
             auto* b = sized(new QPushButton(QStringLiteral("On")), 80, 24);
             b->setCheckable(true);
             b->setChecked(true);
             return b;
         }},
        {"arrow button",
         [] {
             auto* b = sized(new QToolButton, 16, 12);
             // A small tool button with an arrow exercises arrow drawing in a tight rect.
             b->setArrowType(Qt::UpArrow);
             return b;
         }},
        {"arrow button held down",
         [] {
             auto* b = sized(new QToolButton, 16, 12);
             b->setArrowType(Qt::DownArrow);
             b->setDown(true);
             return b;
         }},
        {"check box", [] { return sized(new QCheckBox(QStringLiteral("Check1")), 40, 20); }},
        {"checked box",
         [] {
             auto* b = sized(new QCheckBox, 20, 20);
             b->setChecked(true);
             return b;
         }},
        {"disabled check box",
         [] {
             auto* b = sized(new QCheckBox, 20, 20);
             b->setEnabled(false);
             return b;
         }},
        {"list box",
         [] {
             auto* l = sized(new QListWidget, 100, 80);
             l->addItems({QStringLiteral("a"), QStringLiteral("b")});
             return l;
         }},
        {"multi-line edit",
         [] { return sized(new QPlainTextEdit(QStringLiteral("text\nmore")), 100, 60); }},
        {"drop-down list",
         [] {
             auto* c = sized(new QComboBox, 90, 22);
             c->addItem(QStringLiteral("entry"));
             return c;
         }},
        {"disabled drop-down list",
         [] {
             auto* c = sized(new QComboBox, 90, 22);
             c->addItem(QStringLiteral("entry"));
             c->setEnabled(false);
             return c;
         }},
        {"editable drop-down list",
         [] {
             auto* c = sized(new QComboBox, 90, 22);
             // An editable combo has a line edit inside it, so its frame is painted differently
             // from the read-only drop-down list.
             c->setEditable(true);
             return c;
         }},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each grab builds its own widget, so any difference between the two images comes from the
        // style alone.
        EXPECT_EQ(grabIn(&wrapped, c), grabIn(plain.get(), c));
    }
}

} // namespace
} // namespace zq::ui
