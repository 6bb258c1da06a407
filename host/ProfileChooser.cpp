/*
 * Puts a profile box beside a button that applies the chosen profile to all rows. The box stores
 * its choice in the MediaList, and the button reads it from there at each click, so the two need
 * no direct link.
 */
#include "host/ProfileChooser.h"

#include "MxProfile/MxProfileBox.h"
#include "host/MediaList.h"

#include <QHBoxLayout>
#include <QPushButton>

ProfileChooser::ProfileChooser(MediaList* list, QWidget* parent)
    : QWidget(parent)
{
    auto* box = new MxProfileBox;
    box->setObjectName("cmbNewRowProfile");
    box->setToolTip(tr("The profile that newly added files get"));
    box->setProfileModel(list->profiles(), list->newRowProfile());
    connect(box, &MxProfileBox::currentItemIndexChanged, list, &MediaList::setNewRowProfile);

    auto* applyToAll = new QPushButton(tr("Apply to All"));
    applyToAll->setObjectName("btnApplyProfileToAll");
    // The changed signal reports later changes only, so the state at the start is set here.
    applyToAll->setEnabled(list->model()->hasChildren());
    connect(list, &MediaList::changed, applyToAll, [=] { applyToAll->setEnabled(list->model()->hasChildren()); });
    connect(applyToAll, &QPushButton::clicked, list,
            [list] { list->model()->applyProfile2All(list->newRowProfile(), nullptr, list->window()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(box);
    layout->addWidget(applyToAll);
}
