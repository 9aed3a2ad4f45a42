#pragma once

#include <optional>
#include <string>

#include "engine/math/Curve.h"
#include "framework/container/vqDictionary.h"
#include "framework/util/vqUtillity.h"

/// The curves of one kind of camera glide, each under an id that the content authors choose.
class AppCameraCurveScriptable : public vqScriptableBase {
public:
    struct stCurve {
        static void Describe(Fields<stCurve>& fields);

        int ID = 0;
        std::optional<::Curve> Curve; ///< Empty when the authors left it out.
    };

    static void Describe(Fields<AppCameraCurveScriptable>& fields);

    /// The first with that id; null when none, or when it has no curve.
    const ::Curve* FindCurve(int id) const;
    /// For the authors: id 0 and a straight line.
    static stCurve CreateNewCurve();

    Array<stCurve> CurveList;
};

/// Keeps the camera curves of the sequences and of the system, loaded once.
class AppCameraCurveManager : public vqBase {
public:
    enum class eCurveCategory { Sequence, System, Max };

    static AppCameraCurveManager& GetInstance();

    void OnConstructed() override { Create(); }
    void Create();

    static std::string GetAssetPath(eCurveCategory category);
    static Ref<AppCameraCurveScriptable> GetCurveAsset(eCurveCategory category);
    /// The straight line where the asset has no such curve.
    static const Curve& GetCurve(Ref<AppCameraCurveScriptable> asset, int id);
    static const Curve& GetSequenceCurve(int id);
    static const Curve& GetSystemCurve(int id);
    static const Curve& GetLinerCurve();

private:
    vqDictionary<eCurveCategory, Ref<AppCameraCurveScriptable>> m_curves{32};
    Curve m_liner_curve;
};
