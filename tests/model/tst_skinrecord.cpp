/*
 * Checks how SpecialSkinWidget takes settings from a style sheet or from its setters, what it
 * keeps when a value cannot be used, and which defaults stand in. The pictures are PNG files one
 * pixel high in a folder that the tests share, and a picture's width tells which file was loaded.
 * Lists of them are passed as paths joined by asterisks, and the values read back are compared
 * with fixed widths and margins.
 */
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"
#include "support/TestMain.h"

using namespace TestSupport;

class SkinRecordTest : public QObject
{
    Q_OBJECT

    // Pictures are told apart by their widths.
    QString picture(int width, const QString& name = {}) const
    {
        const QString path = m_folder + '/' + (name.isEmpty() ? QString::number(width) : name) + ".png";
        QImage image(width, 1, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path);
        return path;
    }

    // A width of 0 gives an empty entry.
    QString pictures(const QList<int>& widths) const
    {
        QStringList paths;
        for (const int width : widths)
            paths.append(width > 0 ? picture(width) : QString());
        return paths.join('*');
    }

    const QString m_folder = newFolder();

private slots:
    void aStyleSheetAssignsTheProperties()
    {
        SpecialSkinWidget skin;
        skin.setStyleSheet(QString("SpecialSkinWidget { qproperty-thumbVideoImage: '%1'; qproperty-linkFontColor: red;"
                                   " qproperty-itemBgImageLV1Border: '1,x,3,4'; qproperty-itemOffsetY: 7; }")
                               .arg(picture(5)));
        // Qt applies the qproperty- values when the widget is polished, which has to be forced for
        // a widget that is never shown.
        skin.ensurePolished();
        QCOMPARE(skin.thumbVideoPicture().width(), 5);
        QCOMPARE(skin.linkFontColor(), QColor(Qt::red));
        // The text runs top, right, bottom, left, while QMargins takes the left side first; the x,
        // which is no number, becomes 0.
        QCOMPARE(skin.itemBgImageLV1BorderValue(), QMargins(4, 1, 0, 3));
        QCOMPARE(skin.itemOffsetY(), 7);

        skin.setThumbVideoImage("/missing.png");
        skin.setItemBgImageLV1Border("1,2,3");
        // The path that failed is still reported, but the last picture that loaded stays. Three
        // numbers leave the margins as they were.
        QCOMPARE(skin.property("thumbVideoImage"), "/missing.png");
        QCOMPARE(skin.thumbVideoPicture().width(), 5);
        QCOMPARE(skin.itemBgImageLV1BorderValue(), QMargins(4, 1, 0, 3));
    }

    void pictureListsKeepWhatTheyCannotLoad()
    {
        SpecialSkinWidget skin;
        const auto assign = [&](const QList<int>& widths) {
            skin.setItemBgImageLV1(pictures(widths));
            QList<int> loaded;
            for (const QPixmap& slot : skin.itemBgImageLV1Value())
                loaded.append(slot.width());
            return loaded;
        };
        // There are four slots. Two entries change nothing, an empty entry keeps its slot's
        // picture, here the 1, and a fifth entry is dropped.
        QCOMPARE(assign({1, 2, 3}), QList({1, 2, 3, 0}));
        QCOMPARE(assign({4, 5}), QList({1, 2, 3, 0}));
        QCOMPARE(assign({0, 5, 6, 7, 8}), QList({1, 5, 6, 7}));

        skin.setItemBranchOpenImage(pictures({1, 2, 3, 4}));
        QVERIFY(skin.itemBranchOpenImageValue()[0].isNull());
    }

    void marginsAreCompletedFromTheDefaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QMargins>("margins");
        QTest::newRow("zero") << "0,0,0,0" << QMargins(0, 12, 13, 14);
        QTest::newRow("malformed") << "1,2,3" << QMargins(0, 0, 13, 14);
        QTest::newRow("one open") << "5,-1,6,7" << QMargins(7, 5, 13, 6);
    }

    void marginsAreCompletedFromTheDefaults()
    {
        QFETCH(QString, text);
        SpecialSkinWidget skin;
        // Left, top, right and bottom. For 5,-1,6,7 the negative right side is filled with 13, and
        // no 9 from the next call may survive the second one.
        skin.setDefaultMargins({11, 12, 13, 14});
        skin.setOpenItemBgImageLV1ExMargin("9,9,9,9");
        skin.setOpenItemBgImageLV1ExMargin(text);
        QTEST(skin.mergeMargins(skin.marginsForLevel(1, true, true)), "margins");
    }

    void stockPicturesStandIn()
    {
        SpecialSkinWidget skin;
        for (const QImage& stock : {skin.thumbVideoPicture(), skin.thumbAudioSmallPicture(), skin.thumbTrimPicture(),
                                    skin.thumbTrimMergePicture(), skin.thumbDVDPicture(), skin.thumbCuePicture(),
                                    skin.thumbBDPlaylistSmallPicture()})
            QVERIFY(!stock.isNull());
        QVERIFY(skin.thumbChapterPicture().isNull());
    }

    void enhanceHintsFollowTheLanguage()
    {
        SpecialSkinWidget skin;
        skin.setVideoEnhanceImages(pictures({1, 2}));
        // Written after the list was set, so the variant for the language must be looked for when
        // a picture is read. Entry 0 has no such file and keeps its own picture.
        picture(9, "2_de");
        KvResourceMgr::setCurrentLanguage("de");
        QCOMPARE(skin.videoEnhancePicture(0).width(), 1);
        QCOMPARE(skin.videoEnhancePicture(1).width(), 9);
        QVERIFY(skin.videoEnhancePicture(2).isNull());
    }
};

MX_TEST_MAIN(SkinRecordTest)
#include "tst_skinrecord.moc"
