/*
 * Loads the project's banners into images and keeps them rotating. Show makes the managers and, on
 * its first call, the top panel; it then either puts one image for each banner slot of the given
 * skin on the skin host, or puts one stretched image in the panel fed by a container of all the
 * project's banners, and gives each image a switcher. Each switcher's event comes to Switch, which
 * decodes the banner's bytes by type into the image, places it and sets its click, hint and
 * cursor. SetPaused and Hide act on the same managers, and a GIF's painters are stopped before its
 * picture is replaced or its images are cleared.
 */
#include "shell/GameBanners.h"

#include <exception>

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/SystemColors.h"
#include "classlib/Timer.h"
#include "gif/GifImage.h"
#include "data/Project.h"

namespace mosaro {
namespace {

// The decoded JPEG is converted to a bitmap, and the picture is given that bitmap.
void LoadBannerJPEG(TMemoryStream& data, TImage& image) {
    TJPEGImage jpeg;
    jpeg.LoadFromStream(data);
    TBitmap bitmap;
    bitmap.Assign(jpeg);
    image.Picture().Assign(bitmap);
}

void LoadBannerBMP(TMemoryStream& data, TImage& image) {
    TBitmap bitmap;
    bitmap.LoadFromStream(data);
    image.Picture().Assign(bitmap);
}

void LoadBannerGIF(TMemoryStream& data, TImage& image) {
    TGIFImage gif;
    gif.LoadFromStream(data);
    image.Picture().Assign(gif);
}

}  // namespace

TGameBanners::TGameBanners(const TComponentPtr<TMosaroProject2>& Project, TWinControl& Host)
    : project_(Project), host_(Host) {}

// The resize handler captures this, so it is cleared here; otherwise a later resize of the window
// would call CentrePlainBanner on a freed object.
TGameBanners::~TGameBanners() {
    // The panel belongs to the window, which outlives this.
    if (pnlBanner) pnlBanner->OnResize = nullptr;
}

namespace {

// An animated banner's painters end before its picture is replaced or its image goes.
void StopAnimation(TImage& image) {
    if (auto* gif = dynamic_cast<TGIFImage*>(image.Picture().Graphic())) gif->StopAllPainters();
}

// Before the first Show there is no manager, and nothing is done.
void StopAnimations(TBannerImageManager* images) {
    if (!images) return;
    for (int i = 0; i < images->Count(); ++i) StopAnimation(*images->GetImage(i));
}

}  // namespace

// Switch timers are disabled or enabled, and each GIF's animate flag is cleared or set. Its
// painters are stopped so that the next paint uses the new flag, and Invalidate forces that paint.
void TGameBanners::SetPaused(bool Paused) {
    if (BannerSwitchers)
        for (int i = 0; i < BannerSwitchers->Count(); ++i) BannerSwitchers->GetSwitcher(i)->Timer().SetEnabled(!Paused);
    if (!BannerImages) return;
    for (int i = 0; i < BannerImages->Count(); ++i) {
        TImage& image = *BannerImages->GetImage(i);
        auto* gif = dynamic_cast<TGIFImage*>(image.Picture().Graphic());
        if (!gif) continue;
        const uint16_t options = gif->DrawOptions();
        gif->SetDrawOptions(Paused ? static_cast<uint16_t>(options & ~doAnimate) : static_cast<uint16_t>(options | doAnimate));
        gif->StopAllPainters();
        image.Invalidate();
    }
}

// Switchers are cleared first so that no timer can switch a banner into an image being cleared.
// The panel itself is kept, only hidden.
void TGameBanners::Hide() {
    if (BannerSwitchers) BannerSwitchers->Clear();
    StopAnimations(BannerImages.get());
    if (BannerImages) BannerImages->Clear();
    PlainBanners.reset();
    if (pnlBanner) pnlBanner->Hide();
}

void TGameBanners::Show(TWinControl* SkinHost, uint32_t SkinID) {
    if (!BannerSwitchers) BannerSwitchers = MakeComponent<TBannerSwitcherManager>();
    if (!BannerImages) BannerImages = MakeComponent<TBannerImageManager>();
    // The panel is made once, 74 high, and stays hidden until plain banners are shown.
    if (!pnlBanner) {
        pnlBanner = new TPanel(&host_);
        pnlBanner->SetParent(&host_);
        pnlBanner->SetAlign(alTop);
        pnlBanner->SetHeight(74);
        pnlBanner->SetBevelOuter(bvNone);
        pnlBanner->SetColor(clAppWorkSpace);
        pnlBanner->Hide();
        // The banner stays centred however the window's size changes (a resize, a minimise and
        // restore), not only when the next banner comes.
        pnlBanner->OnResize = [this](TObject*) { CentrePlainBanner(); };
    }
    // Without a project, the managers and panel still exist, but they are left empty and hidden.
    if (!project_) {
        Hide();
        return;
    }
    TMosaroProject2& p = *project_;
    const auto addSwitcher = [this](TImage* image, TBannerContainer* container) {
        TBannerSwitcher* switcher = BannerSwitchers->Add();
        switcher->Image = image;
        switcher->Banners = container;
        switcher->OnSwitchBanner = [this](TObject* sender) { Switch(sender); };
        switcher->StartSwitching();
    };
    // The skinned path needs both a host and at least one container. Containers of other skins are
    // skipped, so a skin with no slot shows no banner, and the panel stays hidden.
    if (SkinHost && p.BannerContainers.Count() > 0) {
        PlainBanners.reset();
        pnlBanner->Hide();
        BannerSwitchers->Clear();
        StopAnimations(BannerImages.get());
        BannerImages->Clear();
        for (int i = 0; i < p.BannerContainers.Count(); ++i) {
            TBannerContainer* container = p.BannerContainers.GetContainer(i);
            if (container->SkinID != SkinID) continue;
            TBannerImage* image = BannerImages->Add();
            image->SetParent(SkinHost);
            image->SetAutoSize(true);
            image->SetCenter(true);
            addSwitcher(image, container);
        }
        return;
    }
    if (p.Banners.Count() > 0) {
        pnlBanner->Show();
        StopAnimations(BannerImages.get());
        BannerImages->Clear();
        BannerSwitchers->Clear();
        TBannerImage* image = BannerImages->Add();
        image->SetParent(pnlBanner);
        image->SetAutoSize(true);
        image->SetCenter(true);
        image->SetStretch(true);
        // A fresh container holding every project banner is made on each call. Assigning it frees
        // the previous one, whose switcher was already cleared.
        auto container = MakeComponent<TBannerContainer>();
        for (int i = 0; i < p.Banners.Count(); ++i) container->AddBanner(p.Banners.GetBanner(i));
        PlainBanners = std::move(container);
        addSwitcher(image, PlainBanners.get());
        return;
    }
    // A project with no banner of either kind shows nothing.
    Hide();
}

// Only image 0 is centred, and only while it sits in the panel. For example, a panel 800 wide with
// a 468-wide image gives left (800-468)/2 = 166.
void TGameBanners::CentrePlainBanner() {
    if (!pnlBanner || !PlainBanners || !BannerImages || BannerImages->Count() == 0) return;
    TBannerImage* image = BannerImages->GetImage(0);
    if (image->Parent() != pnlBanner) return;
    image->SetBounds((pnlBanner->Width() - image->Width()) / 2, (pnlBanner->Height() - image->Height()) / 2,
                     image->Width(), image->Height());
}

void TGameBanners::Switch(TObject* Sender) {
    auto* switcher = dynamic_cast<TBannerSwitcher*>(Sender);
    if (!switcher || !switcher->Banners) return;
    auto* image = dynamic_cast<TBannerImage*>(switcher->Image);
    TBanner* banner = switcher->Banners->GetBanner(switcher->BannerIndex());
    if (!image || !banner) return;
    TMemoryStream& data = banner->Data();
    // The stream is rewound because an earlier decode left it at its end.
    data.SetPosition(0);
    StopAnimation(*image);
    try {
        // A type other than these three leaves the picture unchanged, but the placing and the
        // click wiring below still run.
        switch (banner->TypeData) {
            case tdJPG: LoadBannerJPEG(data, *image); break;
            case tdBMP: LoadBannerBMP(data, *image); break;
            case tdGIF: LoadBannerGIF(data, *image); break;
        }
    } catch (const std::exception&) {
        // A picture that does not decode leaves the image showing what it showed.
        data.SetPosition(0);
    }
    // A skin slot's image goes to its container's Left and Top at its own size. In the plain look
    // the panel is made the container's height plus 4 (70 gives 74), then the image is centred.
    if (switcher->Banners != PlainBanners.get()) {
        image->SetBounds(switcher->Banners->Left, switcher->Banners->Top, image->Width(), image->Height());
    } else if (pnlBanner) {
        pnlBanner->SetHeight(switcher->Banners->Height() + 4);
        CentrePlainBanner();
    }
    TScriptItem& script = banner->Script();
    script.SetActualSender(image);
    // The image's click handler is replaced, so a click runs the banner shown now, not the one
    // shown before.
    image->OnClick = [&script](TObject*) { script.Execute(); };
    // A banner without a link has no hint, even where the one before had.
    image->SetHint(banner->URL.empty() ? std::string() : "Visit " + banner->URL);
    image->SetShowHint(!banner->URL.empty());
    // The hand cursor shows only when the script has a nonzero ID.
    image->SetCursor(script.ID() != 0 ? crHandPoint : crDefault);
}

}  // namespace mosaro
