#include "board/MonsterItem.h"

#include "board/MonsterManager.h"
#include "platform/Button.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "shell/PanelCtrl.h"

void MonsterItem::on_create()
{
    manager = scene().find_instance<MonsterManager>();
    panelctrl = scene().find_instance<PanelCtrl>();
    Refresh();
}

void MonsterItem::Refresh()
{
    if (auto* button = element().get<plat::Button>())
        button->set_clickable(true);
    // The picture may sit on the entry itself or on a child beside its caption.
    if (auto* image = element().find_first<plat::Image>(plat::Hidden::Included))
        image->set_tint(plat::Color::white());
}

void MonsterItem::OnClick()
{
    if (manager && m)
        manager->ChangeCharOnSelected(m);
}
