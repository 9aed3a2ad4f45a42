#pragma once

#include <string>
#include <vector>

#include "framework/object/vqScriptBase.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/table/AppTableViewLayoutItem.h"

class Image;

/// The base of the icons that stand on a screen by themselves. An image that its blueprint lacks is passed over.
class AppIconObjectBaseComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppIconObjectBaseComponent>& fields);

    virtual void Initialize() {}

    virtual void SetSize(Vector2 size);
    void ApplySize() { SetSize(Size); }

    virtual Ref<Sprite> LoadSprite(const std::string& path);
    virtual void LoadBackGround(const std::string& path) { SetBackGroundImage(LoadSprite(path)); }
    virtual void LoadFrame(const std::string& path) { SetFrameImage(LoadSprite(path)); }

    virtual void SetBackGroundImage(Ref<Sprite> sprite);
    virtual void SetFrameImage(Ref<Sprite> sprite);
    void SetActiveBackGroundImage(bool active);
    void SetActiveFrameImage(bool active);

    Ref<Image> FrameImage;
    Ref<Image> BackGroundImage;
    Vector2 Size{128, 128};
};

/// The base of the icons that are items of a table view. Its images follow the size that the view gives it, unless
/// `USE_SIZE_SET` is off.
class AppIconObjectBaseTableViewLayout : public AppTableViewLayoutItem {
public:
    static void Describe(Fields<AppIconObjectBaseTableViewLayout>& fields);

    virtual void Initialize() {}

    bool SetSize(Vector2 size) override;

    virtual Ref<Sprite> LoadSprite(const std::string& path);
    virtual void LoadBackGround(const std::string& path) { SetBackGroundImage(LoadSprite(path)); }
    virtual void LoadFrame(const std::string& path) { SetFrameImage(LoadSprite(path)); }
    virtual void LoadFilter(const std::string& path) { SetFilterImage(LoadSprite(path)); }

    virtual void SetBackGroundImage(Ref<Sprite> sprite);
    virtual void SetFrameImage(Ref<Sprite> sprite);
    virtual void SetFilterImage(Ref<Sprite> sprite);
    void SetActiveBackGroundImage(bool active);
    void SetActiveFrameImage(bool active);
    void SetActiveFilterImage(bool active);

    Ref<Image> FRAME_IMAGE;
    Ref<Image> BACKGROUND_IMAGE;
    Ref<Image> FILTER_IMAGE; ///< A dimming layer.
    Vector2 Size{128, 128};
    bool USE_SIZE_SET = true;
};

/// Puts the icon of a currency into the image beside it whenever it is activated.
class AppBuiltinIconImageComponent : public vqScriptBase {
public:
    enum class eBuiltinIconType { Gold, Gem, RareMedal };

    static void Describe(Fields<AppBuiltinIconImageComponent>& fields);

    void Reset() { SetImage(); }

    /// Puts the icon into the image beside it, if there is one.
    void SetImage();
    Ref<Sprite> GetSprite() const;

    eBuiltinIconType type = eBuiltinIconType::Gold;
    AppMenuIcon::eIconSize size = AppMenuIcon::eIconSize::S;

protected:
    void OnActivate() override { Reset(); }
};

/// A row of dots, one for each page.
class AppPageIconComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppPageIconComponent>& fields);

    void SetList(std::vector<Ref<Image>> images) { PAGE_ITEM_LIST_OBJ = std::move(images); }

    /// A page beyond the last changes nothing.
    void ChangePage(int page);
    int GetPage() const { return m_page; }

    /// Marks that page's dot as the current one, without taking the page.
    void ChangeImage(int page);

    std::vector<Ref<Image>> PAGE_ITEM_LIST_OBJ;
    Ref<Sprite> ACTIVE_PAGE_IMAGE;
    Ref<Sprite> NEGATIVE_PAGE_IMAGE;

private:
    int m_page = 0;
};
