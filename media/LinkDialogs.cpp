#include "LinkDialogs.h"

using cradix::linkDialog;

TForm41::TForm41(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm41")), parent)
{}
TForm42::TForm42(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm42")), parent)
{}
TForm44::TForm44(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm44")), parent)
{}
TForm45::TForm45(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm45")), parent)
{}
TForm46::TForm46(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm46")), parent)
{}
TForm52::TForm52(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm52")), parent)
{}
TForm47::TForm47(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm47")), parent)
{}
TForm53::TForm53(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm53")), parent)
{}
TForm48::TForm48(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm48")), parent)
{}
TForm51::TForm51(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm51")), parent)
{}
TForm49::TForm49(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm49")), parent)
{}
TForm50::TForm50(QWidget *parent) : LinkDialog(linkDialog(QStringLiteral("TForm50")), parent)
{}
