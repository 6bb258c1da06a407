#pragma once

#include "MxVideoEditor/MxVideoEditor.h"
#include "MxVideoEditor/editors/classic/TrimPage.h"
#include "MxVideoEditor/editors/common/CropPage.h"
#include "MxVideoEditor/editors/common/EditorPreview.h"
#include "MxVideoEditor/editors/common/EffectPage.h"
#include "MxVideoEditor/editors/common/WatermarkPage.h"
#include "MxVideoEditor/editors/common/WorkingCopy.h"

// What the classic editor is made of, kept out of its exported header.
struct MxVideoEditor::Parts
{
    Parts(MxVideoEditor* editor, const Ui::MxVideoEditor& form);

    WorkingCopy copy;
    EffectPage effectPage;
    TrimPage trimPage;
    CropPage cropPage;
    WatermarkPage watermarkPage;
    EditorPreview preview;
};
