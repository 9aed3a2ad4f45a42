#pragma once

#include <concepts>
#include <memory>

#include "anim/seq2d/App2DAnimSeqObjectBase.h"
#include "base/Delegate.h"
#include "framework/flow/vqSectionController.h"

class AppInput;
class AppProductionSectionBase;
class AppProductionSectionLoadingBase;
class AppProductionTask;

/// The frame of every production, a short full-screen presentation over a menu: four sections (wait, load, play, end)
/// on a task of their own, with their own touch input and back key, behind a clear filter that keeps the menu below
/// from being touched. A concrete production fills `m_section` in `Initialize` and offers a start that calls
/// `SetupForStart`. It comes from `Make`, usually through `AppRootObjectCache::GetController`.
class AppProductionSectionControllerBase : public vqSectionController {
public:
    /// The fixed places of the sections in `m_section`.
    enum class eSectionID { Wait, Loading, Main, End };

    using CallBack = Delegate<void()>;

    /// What the loading section hands to the playing one.
    class ProductionDataBase : public vqBase {
    public:
        virtual void Release() {}
    };

    /// For productions that play one 2D sequence.
    class SimpleProductionDataBase : public ProductionDataBase {
    public:
        /// Gives the sequence back to its cache.
        void Release() override;

        std::shared_ptr<App2DAnimSeqObjectBase> Sequence;
    };

    using SetProductionDataDelegate = Delegate<void(std::shared_ptr<ProductionDataBase>)>;
    using GetProductionDataDelegate = Delegate<std::shared_ptr<ProductionDataBase>()>;

    /// What the playing section has besides being a section: a way to the loaded data.
    class IProductionMainSection {
    public:
        virtual void SetProductionDataDelegate(GetProductionDataDelegate get_data) = 0;

    protected:
        ~IProductionMainSection() = default;
    };

    void Dispose() override;
    /// Initializes the sections that a subclass has put in `m_section`, links them and registers the task.
    void Initialize() override;
    virtual void OnLoaded();
    /// Releases the production first, unless told not to, and then tells the user.
    virtual void OnEnded();
    virtual void LateExecution();
    virtual void Release();

    /// Shows the filter, takes the back key, hands the data to the loading section and starts loading.
    void SetupForStart(CallBack on_loaded, CallBack on_ended, std::shared_ptr<ProductionDataBase> data);
    void SetLoadDataToLoadSection(std::shared_ptr<ProductionDataBase> data);
    std::shared_ptr<ProductionDataBase> GetProductionData() { return m_production_data_base; }
    void SetProductionData(std::shared_ptr<ProductionDataBase> data) { m_production_data_base = std::move(data); }

    void Disp();
    void Hide();
    void OnTouchStart(int touch_id, Vector2 position, bool is_double);
    void OnTouchEnd(int touch_id, Vector2 position);
    bool OnBackeyTaped();

    void SetReleaseOnEnd(bool is_release_on_end) { m_is_release_on_end = is_release_on_end; }
    bool HasTask() const { return m_task != nullptr; }
    int GetCurrentSection() const { return m_current_section; }

protected:
    /// Fills `m_section`, unless it is filled already, with the wait section, a `Loading` given the controller's
    /// on-loaded handler, a `Main` and the end section given its on-ended handler. Defined with the sections.
    template <std::derived_from<AppProductionSectionLoadingBase> Loading,
              std::derived_from<AppProductionSectionBase> Main>
    void MakeSections();

    AppProductionSectionBase* GetSection(eSectionID id) const;
    AppProductionSectionBase* GetCurrent() const;

    CallBack m_on_ended;
    CallBack m_on_loaded;
    std::shared_ptr<AppInput> m_input;
    std::shared_ptr<ProductionDataBase> m_production_data_base;
    std::shared_ptr<AppProductionTask> m_task;
    bool m_is_release_on_end = true;

private:
    void DropTask();
    void DropInput();
};
