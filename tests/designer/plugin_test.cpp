// SPDX-License-Identifier: MIT
// The Designer plugin as Designer loads it: through QPluginLoader, from the
// library our build installs.
#include "qt_test_main.h"
#include <skelvane/ximage3.h>

#include <QApplication>
#include <QPluginLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads the built plugin from the path in SKELVANE_DESIGNER_PLUGIN and checks what it tells
// Designer about TXImage3 and what it creates. The fixture loads the library for each case and
// casts its instance to the custom widget interface, through which the cases work. A failed load
// or cast is fatal in SetUp, so no case body runs with a null plugin.
class DesignerPlugin : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
    plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    ASSERT_NE(plugin, nullptr) << "the plugin's instance is no custom widget interface";
  }

  QPluginLoader loader{SKELVANE_DESIGNER_PLUGIN};
  QDesignerCustomWidgetInterface* plugin = nullptr;
};

TEST_F(DesignerPlugin, DescribesTXImage3InTheSamplesGroup) {
  EXPECT_EQ(plugin->name(), "skelvane::TXImage3");
  EXPECT_EQ(plugin->group(), "Samples");
  EXPECT_EQ(plugin->includeFile(), "skelvane/ximage3.h");
  EXPECT_FALSE(plugin->toolTip().isEmpty());
  EXPECT_FALSE(plugin->whatsThis().isEmpty());
  EXPECT_FALSE(plugin->isContainer());
  EXPECT_FALSE(plugin->icon().isNull());
}

// Designer places what domXml describes: well-formed, one widget of our class.
TEST_F(DesignerPlugin, DomXmlDescribesOneWidgetOfItsClass) {
  QXmlStreamReader xml(plugin->domXml());
  QStringList classes;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("widget"))
      classes << xml.attributes().value("class").toString();
  // atEnd() also becomes true after a parse error, so only this check tells malformed XML from a
  // finished document.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(classes, QStringList{plugin->name()});
}

TEST_F(DesignerPlugin, CreatesAThreeLayerTXImage3WithItsPaletteFileNameAsAProperty) {
  QWidget form;
  QWidget* created = plugin->createWidget(&form);
  // The cast goes by meta-object, not by class name, so plugin and test must share one TXImage3.
  const auto* image = qobject_cast<skelvane::TXImage3*>(created);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->parent(), &form);
  EXPECT_EQ(image->LayerCount, 3);
  EXPECT_EQ(QString(image->metaObject()->className()), plugin->name());
  // An empty file name would still be valid; only an unknown property gives an invalid value.
  EXPECT_TRUE(image->property("PaletteFileName").isValid());
}

}  // namespace

int main(int argc, char** argv) { return RunTestsIn<QApplication>(argc, argv); }
