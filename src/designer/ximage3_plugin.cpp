// SPDX-License-Identifier: MIT
// TXImage3 for Qt Designer: its widget box entry, and the widget itself for forms.
#include <skelvane/registry.h>
#include <skelvane/ximage3.h>

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace {

class TXImage3Plugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  // uic writes the class name as given: qualified, the class is in our namespace.
  QString name() const override { return QStringLiteral("skelvane::TXImage3"); }
  QString group() const override { return QString::fromLatin1(skelvane::ComponentPage); }
  QString includeFile() const override { return QStringLiteral("skelvane/ximage3.h"); }
  QIcon icon() const override { return QIcon(QStringLiteral(":/skelvane/ximage3.png")); }  // the program's own icon
  QString toolTip() const override { return QStringLiteral("Layered 8-bit indexed image"); }
  QString whatsThis() const override {
    return QStringLiteral(
        "An image control with three 8-bit palette-indexed layers, each with its own palette and row table. "
        "Draw into a layer with the skelvane raster routines and show it with ShowLayer.");
  }
  bool isContainer() const override { return false; }
  QWidget* createWidget(QWidget* parent) override { return new skelvane::TXImage3(parent); }
  // The control's usual size on a new form.
  QString domXml() const override {
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        " <widget class=\"skelvane::TXImage3\" name=\"xImage3\">\n"
        "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>105</width><height>105</height></rect></property>\n"
        " </widget>\n"
        "</ui>\n");
  }
};

}  // namespace

#include "ximage3_plugin.moc"
