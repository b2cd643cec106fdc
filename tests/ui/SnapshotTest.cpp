// Renders the editor window to PNG files in the build's snapshots folder, so that anyone can
// look at it: the new document, and a freight train with a seven-car formation.
#include "EditorHarness.h"

#include <QDir>
#include <QListWidget>
#include <QPixmap>
#include <gtest/gtest.h>

namespace zq {
namespace {

// Creates the snapshots folder if needed and saves the window's current rendering there under
// `name`; the `.png` suffix picks the format. A failed save only fails the expectation, and the
// path is still returned, so a caller that loads it gets a null image.
QString snapshot(QWidget& window, const QString& name) {
    QDir().mkpath(QStringLiteral(ZQ_SNAPSHOT_DIR));
    const QString file = QStringLiteral(ZQ_SNAPSHOT_DIR "/") + name;
    EXPECT_TRUE(window.grab().save(file));
    return file;
}

TEST(SnapshotTest, NewDocument) {
    test::EditorHarness ui;
    const QImage image(snapshot(ui.dialog(), QStringLiteral("editor-new-document.png")));
    // `grab()` renders in device pixels, so the image is the widget size times the device pixel
    // ratio: for example, an 800×600 dialog at ratio 2 gives a 1600×1200 image.
    EXPECT_EQ(image.size(), ui.dialog().size() * ui.dialog().devicePixelRatio());
}

TEST(SnapshotTest, FreightTrainWithSevenCars) {
    test::EditorHarness ui;
    TrainList trains;
    // Twelve lines, so the list has lines above and below the freight train. Each name gets an
    // ASCII index appended after its Shift-JIS text, so the freight's name ends in "2".
    for (int i = 0; i < 12; ++i) {
        TrainRecord& t = trains.appendNew();
        writeText(t.nameJa, test::sjis(i == 2 ? "ＥＦ６６形貨物" : "列車") + std::to_string(i));
    }
    TrainRecord& freight = *trains.find(2);
    writeText(freight.nameEn, "EF66 Freight");
    writeText(freight.descriptionJa,
              test::sjis("高速貨物列車を牽引する電気機関車。\n２行目の説明。"));
    writeText(freight.imageFolder, "ef66");
    freight.trainType = 6;
    freight.company = 12;
    freight.trainId = 6601;
    freight.speed = 110;
    freight.fare = 0;
    freight.minCars = 3;
    freight.maxCars = 7;
    freight.standardCars = 7;
    freight.startSound = 2;
    freight.hornSound = 3;
    freight.driveSound = 4;
    freight.brakeSound = 1;
    for (int p = 0; p < kCarPositions; ++p) {
        freight.capacity[p] = p == 0 ? 0 : 650;
        freight.runningCost[p] = 120 + p;
        freight.price[p] = 9800;
    }
    // Row 5's cars: car 0 takes image 1, and the others alternate by `2 + c % 2` (car 1 → 3, car 2
    // → 2, car 3 → 3, …). Only car 6 is reversed.
    for (int c = 0; c < kCarPositions; ++c) {
        freight.formationImage[5][c] = static_cast<std::int8_t>(c == 0 ? 1 : 2 + c % 2);
        freight.formationReversed[5][c] = c == 6 ? 1 : 0;
    }
    writeText(freight.carPatterns[0].lighting, "ef66_in");
    writeText(freight.carPatterns[0].body, "ef66_body");
    writeText(freight.carPatterns[0].light, "ef66_light");
    ui.load(ui.writeTrainData(QStringLiteral("TrainData.dat"), trains));
    ui.clickLine(2);
    // Picks entry 5 in list 1042. The two assertions then check that the window shows the
    // freight's values before the image is taken.
    ui.pick(1042, 5);
    ASSERT_EQ(ui.text(1052), QStringLiteral("積載量"));
    ASSERT_EQ(ui.text(1034), QStringLiteral("2"));
    const QImage image(snapshot(ui.dialog(), QStringLiteral("editor-freight-7-cars.png")));
    EXPECT_FALSE(image.isNull());
}

} // namespace
} // namespace zq
