package com.aerolance.game;

import android.app.AlertDialog;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.content.IntentFilter;
import android.media.AudioManager;
import android.os.Build;
import android.os.Bundle;
import android.os.VibrationEffect;
import android.os.Vibrator;

import org.libsdl.app.SDLActivity;

import java.util.ArrayList;
import java.util.List;

/**
 * Hosts the game library. SDL's activity creates the surface and forwards touches and keys
 * (the back key included) to the game's loop in SDL_main; this class adds the game's three
 * entries and the two static methods the game calls back.
 */
public class AerolanceActivity extends SDLActivity {
    private static volatile AerolanceActivity current;

    public static native void nativeStart();
    public static native void nativeSetSound(int on);
    public static native void nativeExitRequest();

    /** The phone's silent mode is the game's sound switch. */
    private final BroadcastReceiver ringerMode = new BroadcastReceiver() {
        @Override
        public void onReceive(Context context, Intent intent) {
            if (isInitialStickyBroadcast()) {
                return;  // Only changes count; the player's own switches hold at start.
            }
            int mode = intent.getIntExtra(AudioManager.EXTRA_RINGER_MODE,
                    AudioManager.RINGER_MODE_NORMAL);
            nativeSetSound(mode == AudioManager.RINGER_MODE_NORMAL ? 1 : 0);
        }
    };

    @Override
    protected String[] getLibraries() {
        // The last one holds SDL_main.
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "aerolance"};
    }

    @Override
    protected String[] getArguments() {
        // The time service's base address is a setting: adb shell am start -n
        // com.aerolance.game/.AerolanceActivity --es time_service https://host/
        List<String> arguments = new ArrayList<>();
        String timeService = getIntent().getStringExtra("time_service");
        if (timeService != null) {
            arguments.add("--time-service");
            arguments.add(timeService);
        }
        return arguments.toArray(new String[0]);
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);  // Loads the libraries; SDL's thread starts later.
        if (mBrokenLibraries) {
            return;
        }
        current = this;
        nativeStart();
        registerReceiver(ringerMode, new IntentFilter(AudioManager.RINGER_MODE_CHANGED_ACTION));
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
            unregisterReceiver(ringerMode);
        }
        super.onDestroy();
    }

    /** The game asks to quit (the back key on its start menu): confirm, then answer. */
    public static void exitGame() {
        final AerolanceActivity activity = current;
        if (activity == null) {
            return;
        }
        activity.runOnUiThread(() -> new AlertDialog.Builder(activity)
                .setMessage(R.string.exit_question)
                .setPositiveButton(android.R.string.ok, (dialog, which) -> nativeExitRequest())
                .setNegativeButton(android.R.string.cancel, null)
                .show());
    }

    /** The hero is nearly down: a short buzz. */
    public static void shake() {
        AerolanceActivity activity = current;
        if (activity == null) {
            return;
        }
        Vibrator vibrator = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) {
            return;
        }
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(150, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrator.vibrate(150);
        }
    }
}
